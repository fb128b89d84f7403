#include "store/private_files.h"

#include "core/settings_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr QFile::Permissions owner_only_folder = QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadUser |
                                                 QFile::WriteUser | QFile::ExeUser;
constexpr QFile::Permissions owner_only_file =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

} // namespace

void keep_folder_private(const QString& path)
{
    if (QFileInfo(path).isDir()) {
        QFile::setPermissions(path, owner_only_folder);
    }
}

void keep_file_private(const QString& path)
{
    if (QFileInfo(path).isFile()) {
        QFile::setPermissions(path, owner_only_file);
    }
}

void prepare_private_store(const QString& db_path)
{
    if (!QFileInfo::exists(db_path)) {
        QFile file(db_path);
        // An empty file is an empty SQLite database; a failure here shows
        // when SQLite opens the path.
        if (file.open(QIODevice::WriteOnly)) {
            file.close();
        }
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        keep_file_private(db_path + QLatin1String(suffix));
    }
}

void keep_settings_private(const QString& organisation)
{
    const QSettings probe(organisation, settings_keys::auth::group);
    const QString folder = QFileInfo(probe.fileName()).absolutePath();
    if (QFileInfo(folder).fileName() != organisation) {
        return; // not a settings folder of our own (the Windows registry, say)
    }
    keep_folder_private(folder);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        keep_file_private(dir.filePath(name));
    }
}

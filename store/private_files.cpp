#include "store/private_files.h"

#include "core/settings_keys.h"
#include "platform/file_links.h"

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

bool is_link(const QString& path)
{
    return is_file_link(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString());
}

QString refusal(const QString& link)
{
    return QDir::toNativeSeparators(link) +
           QStringLiteral(" is a link to another place; the agent does not use its files "
                          "through links");
}

} // namespace

QString link_refusal(const QString& path)
{
    const QFileInfo info(path);
    for (const QString& name : {info.absolutePath(), info.absoluteFilePath()}) {
        if (is_link(name)) {
            return refusal(name);
        }
    }
    return QString();
}

void keep_folder_private(const QString& path)
{
    if (!is_link(path) && QFileInfo(path).isDir()) {
        QFile::setPermissions(path, owner_only_folder);
    }
}

void keep_file_private(const QString& path)
{
    if (!is_link(path) && QFileInfo(path).isFile()) {
        QFile::setPermissions(path, owner_only_file);
    }
}

QString prepare_private_store(const QString& db_path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (const QString refused = link_refusal(db_path + QLatin1String(suffix));
            !refused.isEmpty()) {
            return refused;
        }
    }
    if (!QFileInfo::exists(db_path)) {
        QFile file(db_path);
        // An empty file is an empty SQLite database; a failure here shows
        // when SQLite opens the path. NewOnly: never through a link placed
        // since the check.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
        }
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        keep_file_private(db_path + QLatin1String(suffix));
    }
    return QString();
}

QString keep_settings_private(const QString& organisation)
{
    const QSettings probe(organisation, settings_keys::auth::group);
    const QString folder = QFileInfo(probe.fileName()).absolutePath();
    if (QFileInfo(folder).fileName() != organisation) {
        return QString(); // not a settings folder of our own (the Windows registry, say)
    }
    if (is_link(folder)) {
        return refusal(folder);
    }
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (is_link(dir.filePath(name))) {
            return refusal(dir.filePath(name));
        }
    }
    keep_folder_private(folder);
    for (const QString& name : names) {
        keep_file_private(dir.filePath(name));
    }
    return QString();
}

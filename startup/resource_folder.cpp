#include "startup/resource_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resolve_resource_folder(const QString& app_dir, const QString& built_in)
{
    const QString installed =
        QDir(app_dir).absoluteFilePath(QStringLiteral("../share/time-tracking-agent"));
    if (QFileInfo(installed).isDir()) {
        return QDir::cleanPath(installed);
    }
    // The unpacked Windows zip: the data files lie beside the executable.
    if (QFileInfo::exists(QDir(app_dir).filePath(QStringLiteral("icon.png")))) {
        return QDir::cleanPath(app_dir);
    }
    return QDir::cleanPath(built_in);
}

QString resource_folder()
{
    static const QString folder = resolve_resource_folder(
        QCoreApplication::applicationDirPath(), QStringLiteral(AGENT_SOURCE_RESOURCE_DIR));
    return folder;
}

QString icon_path()
{
    const QString path = QDir(resource_folder()).filePath(QStringLiteral("icon.png"));
    return QFileInfo::exists(path) ? path : QString();
}

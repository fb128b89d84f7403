#include "store/data_paths.h"

#include "store/private_files.h"

#include <QDir>

QString get_app_data_path(const QString& filename)
{
    const QString local_app_data = qEnvironmentVariable("LOCALAPPDATA");
    const QString base = local_app_data.isEmpty() ? QDir::homePath() : local_app_data;
    if (base.isEmpty()) {
        return filename;
    }
    const QString folder = QDir(base).filePath(QStringLiteral("TimeTrackingAgent"));
    if (!QDir().mkpath(folder)) {
        return filename;
    }
    keep_folder_private(folder);
    return QDir(folder).filePath(filename);
}

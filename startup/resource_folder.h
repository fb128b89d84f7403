#pragma once

#include <QString>

// The folder the agent reads its data files (icon.png) from: in an installed
// tree `share/time-tracking-agent` beside the executable's `bin` folder, else
// the executable's own folder when icon.png lies there (the Windows zip), else
// the resources folder of the source tree the program was built from. The
// same folder serves every lookup.
QString resource_folder();

// The folder for an executable in `app_dir`, with `built_in` as the fallback.
QString resolve_resource_folder(const QString& app_dir, const QString& built_in);

// Path of icon.png in the resource folder, or empty when it is not there.
QString icon_path();

#pragma once

#include <QString>

// Path of `filename` in the agent's data folder (TimeTrackingAgent under
// LOCALAPPDATA, else under the home directory); the bare name when the
// folder cannot be made.
QString get_app_data_path(const QString& filename);

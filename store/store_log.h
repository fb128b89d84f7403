#pragma once

#include <QLoggingCategory>

// The log category of the local store, the sync worker and the grabber.
Q_DECLARE_LOGGING_CATEGORY(agent_offline)

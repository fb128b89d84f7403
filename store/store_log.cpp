#include "store/store_log.h"

Q_LOGGING_CATEGORY(agent_offline, "agent_offline")

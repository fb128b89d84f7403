#include "platform/uptime_clock.h"

#include <windows.h>

namespace uptime_clock {

std::int64_t since_boot_ms()
{
    // Counts through sleep and hibernation, unlike QueryUnbiasedInterruptTime.
    return static_cast<std::int64_t>(GetTickCount64());
}

} // namespace uptime_clock

#include "platform/uptime_clock.h"

#include <windows.h>

namespace uptime_clock {

std::int64_t since_boot_ms()
{
    // Counts through sleep and hibernation, unlike QueryUnbiasedInterruptTime.
    return static_cast<std::int64_t>(GetTickCount64());
}

std::uint32_t input_clock_ms()
{
    return static_cast<std::uint32_t>(GetTickCount());
}

} // namespace uptime_clock

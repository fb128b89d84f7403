#include "ui/tracking/clock_gap.h"

#include "core/clock.h"

ClockGap::ClockGap() : uptime_ms_(agent_clock::since_boot_ms()) {}

double ClockGap::take()
{
    const qint64 uptime = agent_clock::since_boot_ms();
    const qint64 passed = uptime - uptime_ms_;
    uptime_ms_ = uptime;
    return static_cast<double>(passed) / 1000.0;
}

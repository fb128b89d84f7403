#include "ui/tracking/clock_gap.h"

#include "core/clock.h"

ClockGap::ClockGap()
    : wall_ms_(agent_clock::now_utc().toMSecsSinceEpoch()), uptime_ms_(agent_clock::since_boot_ms())
{
}

ClockGap::Gap ClockGap::take()
{
    const qint64 wall = agent_clock::now_utc().toMSecsSinceEpoch();
    const qint64 uptime = agent_clock::since_boot_ms();
    const qint64 passed = uptime - uptime_ms_;
    const Gap gap{static_cast<double>(passed) / 1000.0,
                  static_cast<double>(wall - wall_ms_ - passed) / 1000.0};
    wall_ms_ = wall;
    uptime_ms_ = uptime;
    return gap;
}

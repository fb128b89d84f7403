#include "ui/tracking/session_clock.h"

#include "core/clock.h"

#include <algorithm>

void SessionClock::begin(const QDateTime& start)
{
    start_ = start;
    start_ms_ = start.toMSecsSinceEpoch();
    anchor_wall_ms_ = agent_clock::now_utc().toMSecsSinceEpoch();
    anchor_uptime_ms_ = agent_clock::since_boot_ms();
}

QDateTime SessionClock::now() const
{
    const qint64 passed = agent_clock::since_boot_ms() - anchor_uptime_ms_;
    return QDateTime::fromMSecsSinceEpoch(anchor_wall_ms_ + passed, Qt::LocalTime);
}

qint64 SessionClock::elapsed_ms() const
{
    const qint64 passed = agent_clock::since_boot_ms() - anchor_uptime_ms_;
    return std::max<qint64>(0, anchor_wall_ms_ + passed - start_ms_);
}

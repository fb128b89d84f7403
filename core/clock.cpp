#include "core/clock.h"

#include "platform/uptime_clock.h"

#include <mutex>

namespace agent_clock {
namespace {

std::mutex source_mutex;
std::function<QDateTime()>& source_slot()
{
    static std::function<QDateTime()> slot;
    return slot;
}

std::function<QDateTime()> installed_source()
{
    std::lock_guard lock(source_mutex);
    return source_slot();
}

std::function<qint64()>& uptime_slot()
{
    static std::function<qint64()> slot;
    return slot;
}

// The first wall-clock and uptime readings of steady_now, under source_mutex.
struct SteadyAnchor {
    bool taken = false;
    qint64 wall_ms = 0;
    qint64 uptime_ms = 0;
};
SteadyAnchor steady_anchor;

} // namespace

qint64 since_boot_ms()
{
    std::function<qint64()> source;
    {
        std::lock_guard lock(source_mutex);
        source = uptime_slot();
    }
    return source ? source() : qint64{uptime_clock::since_boot_ms()};
}

void set_uptime_source(std::function<qint64()> source)
{
    std::lock_guard lock(source_mutex);
    uptime_slot() = std::move(source);
    steady_anchor = {};
}

QDateTime steady_now_utc()
{
    const qint64 wall = now_utc().toMSecsSinceEpoch();
    const qint64 uptime = since_boot_ms();
    std::lock_guard lock(source_mutex);
    if (!steady_anchor.taken) {
        steady_anchor = {true, wall, uptime};
    }
    return QDateTime::fromMSecsSinceEpoch(
        steady_anchor.wall_ms + (uptime - steady_anchor.uptime_ms), Qt::UTC);
}

QDateTime steady_now()
{
    return steady_now_utc().toLocalTime();
}

QDateTime now()
{
    const std::function<QDateTime()> source = installed_source();
    return source ? source().toLocalTime() : QDateTime::currentDateTime();
}

QDateTime now_utc()
{
    // The system clock is read in UTC directly: a local time is worked out
    // through the time zone database on every call.
    const std::function<QDateTime()> source = installed_source();
    return source ? source().toUTC() : QDateTime::currentDateTimeUtc();
}

void set_source(std::function<QDateTime()> source)
{
    std::lock_guard lock(source_mutex);
    source_slot() = std::move(source);
    steady_anchor = {};
}

} // namespace agent_clock

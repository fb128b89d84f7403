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
}

} // namespace agent_clock

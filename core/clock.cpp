#include "core/clock.h"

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

} // namespace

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

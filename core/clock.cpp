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

struct ManualClock::State {
    mutable std::mutex mutex;
    QDateTime value;
};

ManualClock::ManualClock(QDateTime start) : state_(new State)
{
    state_->value = std::move(start);
    State* state = state_;
    set_source([state] {
        std::lock_guard lock(state->mutex);
        return state->value;
    });
}

ManualClock::~ManualClock()
{
    set_source({});
    delete state_;
}

void ManualClock::set(QDateTime value)
{
    std::lock_guard lock(state_->mutex);
    state_->value = std::move(value);
}

void ManualClock::advance_ms(qint64 ms)
{
    std::lock_guard lock(state_->mutex);
    state_->value = state_->value.addMSecs(ms);
}

QDateTime ManualClock::value() const
{
    std::lock_guard lock(state_->mutex);
    return state_->value;
}

} // namespace agent_clock

#include "tests/support/manual_clock.h"

#include <algorithm>
#include <mutex>

namespace agent_clock {

struct ManualClock::State {
    mutable std::mutex mutex;
    QDateTime value;
    qint64 uptime_ms = 1'000'000;

    void move_to(QDateTime next)
    {
        uptime_ms += std::max<qint64>(0, value.msecsTo(next));
        value = std::move(next);
    }
};

ManualClock::ManualClock(QDateTime start) : state_(new State)
{
    state_->value = std::move(start);
    State* state = state_;
    set_source([state] {
        std::lock_guard lock(state->mutex);
        return state->value;
    });
    set_uptime_source([state] {
        std::lock_guard lock(state->mutex);
        return state->uptime_ms;
    });
}

ManualClock::~ManualClock()
{
    set_source({});
    set_uptime_source({});
    delete state_;
}

void ManualClock::set(QDateTime value)
{
    std::lock_guard lock(state_->mutex);
    state_->move_to(std::move(value));
}

void ManualClock::advance_ms(qint64 ms)
{
    std::lock_guard lock(state_->mutex);
    state_->move_to(state_->value.addMSecs(ms));
}

void ManualClock::step_ms(qint64 ms)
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

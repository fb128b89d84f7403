#include "tests/support/manual_clock.h"

#include <mutex>

namespace agent_clock {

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

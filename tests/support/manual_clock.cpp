#include "tests/support/manual_clock.h"

#include <algorithm>
#include <mutex>

namespace agent_clock {

struct ManualClock::State {
    mutable std::mutex mutex;
    QDateTime value;
    // The instant of `value` when it was set: a local value reads as another
    // instant once a test changes the time zone, which is no time passing.
    qint64 instant_ms = 0;
    qint64 uptime_ms = 1'000'000;

    // True when the move went back: the steady clock then starts afresh.
    bool move_to(QDateTime next)
    {
        const qint64 next_ms = next.toMSecsSinceEpoch();
        const qint64 forward = next_ms - instant_ms;
        uptime_ms += std::max<qint64>(0, forward);
        value = std::move(next);
        instant_ms = next_ms;
        return forward < 0;
    }
};

ManualClock::ManualClock(QDateTime start) : state_(new State)
{
    state_->value = std::move(start);
    state_->instant_ms = state_->value.toMSecsSinceEpoch();
    State* state = state_;
    set_source([state] {
        std::lock_guard lock(state->mutex);
        return state->value;
    });
    restart_steady_clock();
}

void ManualClock::restart_steady_clock()
{
    State* state = state_;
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
    bool back = false;
    {
        std::lock_guard lock(state_->mutex);
        back = state_->move_to(std::move(value));
    }
    if (back) {
        restart_steady_clock();
    }
}

void ManualClock::advance_ms(qint64 ms)
{
    bool back = false;
    {
        std::lock_guard lock(state_->mutex);
        back = state_->move_to(state_->value.addMSecs(ms));
    }
    if (back) {
        restart_steady_clock();
    }
}

void ManualClock::step_ms(qint64 ms)
{
    std::lock_guard lock(state_->mutex);
    state_->value = state_->value.addMSecs(ms);
    state_->instant_ms = state_->value.toMSecsSinceEpoch();
}

QDateTime ManualClock::value() const
{
    std::lock_guard lock(state_->mutex);
    return state_->value;
}

} // namespace agent_clock

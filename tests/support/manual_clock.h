#pragma once

#include "core/clock.h"

#include <QDateTime>

namespace agent_clock {

// A clock that stands still at `start` until set or advanced; installed as
// the agent's clock source for its lifetime, the system clock restored after.
// Its uptime (agent_clock::since_boot_ms) moves with every move forward, as
// time passing does; a move back, and step_ms, set the wall clock alone.
class ManualClock final {
public:
    explicit ManualClock(QDateTime start);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void set(QDateTime value);
    void advance_ms(qint64 ms);
    void advance_secs(qint64 secs) { advance_ms(secs * 1000); }
    // The wall clock is set `ms` forward (or back) while no time passes.
    void step_ms(qint64 ms);
    QDateTime value() const;

private:
    struct State;
    State* state_;
};

} // namespace agent_clock

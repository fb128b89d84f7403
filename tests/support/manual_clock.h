#pragma once

#include "core/clock.h"

#include <QDateTime>

namespace agent_clock {

// A clock that stands still at `start` until set or advanced; installed as
// the agent's clock source for its lifetime, the system clock restored after.
// Its uptime (agent_clock::since_boot_ms) moves with every move forward, as
// time passing does. A move back sets a new scene: the wall clock alone moves
// and agent_clock::steady_now starts again from it. step_ms is a clock set
// while time stands: the steady clock does not follow it.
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
    void restart_steady_clock();

    struct State;
    State* state_;
};

} // namespace agent_clock

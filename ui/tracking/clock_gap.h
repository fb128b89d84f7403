#pragma once

#include <QtGlobal>

// The time between two checks, told apart from a step of the wall clock: an
// NTP correction or a user setting the time moves the wall clock, not the
// uptime clock that also runs through suspend. A sleep is time that passed;
// a step is not.
class ClockGap final {
public:
    ClockGap();

    // Seconds that really passed since the previous call (or construction),
    // suspend included, however far the wall clock was set meanwhile.
    double take();

private:
    qint64 uptime_ms_ = 0;
};

#pragma once

#include <QtGlobal>

// The time between two checks, told apart from a step of the wall clock: an
// NTP correction or a user setting the time moves the wall clock, not the
// uptime clock that also runs through suspend. A sleep is time that passed;
// a step is not.
class ClockGap final {
public:
    // What happened since the previous reading (or construction).
    struct Gap {
        double passed_s = 0;  // time that really passed, suspend included
        double stepped_s = 0; // how far the wall clock was set meanwhile (+ forward)
    };

    ClockGap();

    // The gap since the previous reading, which this one replaces.
    Gap take();

private:
    qint64 wall_ms_ = 0;
    qint64 uptime_ms_ = 0;
};

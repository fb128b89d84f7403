#pragma once

#include <QDateTime>

// A session's running time from the uptime clock, so that a wall clock set
// forward or back while it runs neither adds to it nor takes from it. The wall
// clock is read once, when the session's start is given; later moments are
// that reading moved on by the uptime that passed.
class SessionClock final {
public:
    // The session began at `start` (wall clock; in the past for an adopted one).
    void begin(const QDateTime& start);
    // The start given last.
    const QDateTime& start() const { return start_; }

    // Now on the session's own clock (local time).
    QDateTime now() const;
    // Milliseconds from the start to now(); negative never.
    qint64 elapsed_ms() const;

private:
    QDateTime start_;
    qint64 start_ms_ = 0;
    qint64 anchor_wall_ms_ = 0;
    qint64 anchor_uptime_ms_ = 0;
};

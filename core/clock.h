#pragma once

#include <functional>
#include <QDateTime>

// The one place the agent reads the wall clock. Tests replace the source to
// steer "today", midnight and sleep gaps without waiting.
namespace agent_clock {

// Current local date-time (millisecond resolution), from the installed source.
QDateTime now();

// Current time in UTC; same source as now(). Cheaper than now() where only
// the instant matters (durations, time stamps).
QDateTime now_utc();

// Replaces the clock source; an empty function restores the system clock.
// Safe to call while other threads read the clock.
void set_source(std::function<QDateTime()> source);

// Milliseconds of a clock that nothing sets and that runs through suspend
// (uptime_clock::since_boot_ms), from the installed uptime source. Against
// now() it tells a clock step from time that passed.
qint64 since_boot_ms();

// Replaces the uptime source, as set_source does the wall clock's.
void set_uptime_source(std::function<qint64()> source);

// The wall clock as it would read had no one set it since it was first read
// (or a source was installed): that first reading moved on by the uptime
// since. Recorded moments and the server clock's offset use it, so that they
// stay in one frame while the wall clock is stepped.
QDateTime steady_now();
QDateTime steady_now_utc();

} // namespace agent_clock

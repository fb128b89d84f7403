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

} // namespace agent_clock

#pragma once

#include "bench/hours/hours_rig.h"

#include <QString>

// A seeded random day of the faults together: switches, ▶ and ■, outages,
// lost and late answers, kill -9 and restart, a sleep, for `minutes` of real
// time; the server's entries then compared with what the bench did.
namespace mixed_run {

struct Result {
    bool ran = false;
    SessionLedger::Score score;
    QString acts;   // how often each act was done
    QString note;   // why it did not run, or what went wrong on the way
    QString detail; // sessions and entries, for the log
};

Result run(const QString& executable, Module module, unsigned seed, int minutes);

} // namespace mixed_run

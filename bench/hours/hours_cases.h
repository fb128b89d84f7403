#pragma once

#include "bench/hours/hours_rig.h"

#include <QString>
#include <QStringList>

// The hours faults staged one at a time against the real agent.
namespace hours_cases {

struct Result {
    bool ran = false;
    SessionLedger::Score score;
    QString note;   // what the case saw beyond the figures
    QString detail; // sessions and entries, for the log
};

// The names of the cases, in the order they run.
QStringList names();
// Runs case `name` with `executable` against `module`; the window's last
// picture is saved to `picture` unless that is empty.
Result run(const QString& name, const QString& executable, Module module,
           const QString& picture = {});

} // namespace hours_cases

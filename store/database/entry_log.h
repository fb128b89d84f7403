#pragma once

#include <optional>
#include <QList>
#include <QString>

// Worked time computed from the local log of start and stop rows. Rows are
// paired purely by their order (ascending timestamp); local entry ids are
// not compared.
namespace entry_log {

struct Event {
    QString action;                // "start" or "stop"; anything else is ignored
    qint64 at_us = 0;              // the row's timestamp, microseconds since the epoch
    std::optional<qint64> task_id; // from the data record; absent when unreadable
};

// Sum of start→stop intervals; a second start while one is open is ignored,
// a stop with nothing open is ignored, a start left open runs until now_us.
// Whole seconds, truncated.
qint64 total_seconds(const QList<Event>& events, qint64 now_us);

// Time of one task: a new start closes the open interval at its own moment,
// every stop closes it, an interval of the task left open runs until now_us.
qint64 task_seconds(const QList<Event>& events, const std::optional<qint64>& task_id,
                    qint64 now_us);

// The `task_id` of an entry data record (JSON text); absent when the text does
// not parse as an object, lacks the key, or holds null or a non-integer.
std::optional<qint64> task_id_of(const std::optional<QString>& data);

} // namespace entry_log

#include "store/database/entry_log.h"

#include "core/json_number.h"

#include <cmath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace entry_log {
namespace {

const QString start_action = QStringLiteral("start");
const QString stop_action = QStringLiteral("stop");

} // namespace

// Plain flags rather than std::optional: GCC's -Wmaybe-uninitialized misfires
// on optionals in these loops at -O2.
qint64 total_seconds(const QList<Event>& events, qint64 now_us)
{
    qint64 total_us = 0;
    bool open = false;
    qint64 open_at = 0;
    for (const Event& event : events) {
        if (event.action == start_action) {
            if (!open) {
                open = true;
                open_at = event.at_us;
            }
        } else if (event.action == stop_action && open) {
            total_us += event.at_us - open_at;
            open = false;
        }
    }
    if (open) {
        total_us += now_us - open_at;
    }
    return total_us / 1'000'000;
}

qint64 task_seconds(const QList<Event>& events, const std::optional<qint64>& task_id, qint64 now_us)
{
    qint64 total_us = 0;
    bool open = false;
    bool open_is_task = false; // the open interval belongs to the requested task
    qint64 open_at = 0;
    for (const Event& event : events) {
        const bool starts = event.action == start_action;
        if (!starts && event.action != stop_action) {
            continue;
        }
        if (open && open_is_task) {
            total_us += event.at_us - open_at;
        }
        open = starts;
        open_is_task = starts && event.task_id == task_id;
        open_at = event.at_us;
    }
    if (open && open_is_task) {
        total_us += now_us - open_at;
    }
    return total_us / 1'000'000;
}

std::optional<qint64> task_id_of(const std::optional<QString>& data)
{
    if (!data) {
        return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(data->toUtf8());
    if (!doc.isObject()) {
        return std::nullopt;
    }
    return json_integer(doc.object().value(QStringLiteral("task_id")));
}

} // namespace entry_log

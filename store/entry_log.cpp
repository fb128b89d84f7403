#include "store/entry_log.h"

#include <cmath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace entry_log {
namespace {

const QString start_action = QStringLiteral("start");
const QString stop_action = QStringLiteral("stop");

} // namespace

qint64 total_seconds(const QList<Event>& events, qint64 now_us)
{
    qint64 total_us = 0;
    std::optional<qint64> open_start;
    for (const Event& event : events) {
        if (event.action == start_action) {
            if (!open_start) {
                open_start = event.at_us;
            }
        } else if (event.action == stop_action && open_start) {
            total_us += event.at_us - *open_start;
            open_start.reset();
        }
    }
    if (open_start) {
        total_us += now_us - *open_start;
    }
    return total_us / 1'000'000;
}

qint64 task_seconds(const QList<Event>& events, const std::optional<qint64>& task_id, qint64 now_us)
{
    struct Open {
        std::optional<qint64> task_id;
        qint64 at_us;
    };
    qint64 total_us = 0;
    std::optional<Open> open;
    for (const Event& event : events) {
        if (event.action == start_action) {
            if (open && open->task_id == task_id) {
                total_us += event.at_us - open->at_us;
            }
            open = Open{event.task_id, event.at_us};
        } else if (event.action == stop_action) {
            if (open && open->task_id == task_id) {
                total_us += event.at_us - open->at_us;
            }
            open.reset();
        }
    }
    if (open && open->task_id == task_id) {
        total_us += now_us - open->at_us;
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
    const QJsonValue value = doc.object().value(QStringLiteral("task_id"));
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (number != std::trunc(number)) {
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

} // namespace entry_log

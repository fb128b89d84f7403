// Rows the store refused, delivered straight from memory while the store
// cannot keep them: a read-only or full store must not leave an entry
// running on the server after the user's stop.
#include "core/json_number.h"
#include "server/odoo_api.h"
#include "server/server_time.h"
#include "store/local_time.h"
#include "store/sync/sync_worker.h"
#include "ui/tracking/console.h"
#include "ui/tracking/tracking_session.h"

#include <QHash>
#include <QJsonObject>

namespace {

bool succeeded(const std::optional<QJsonObject>& answer)
{
    return answer && answer->value(QStringLiteral("success")).toBool();
}

// The recorded moment of a row's data as server time.
std::optional<QString> recorded_at(const QJsonObject& data)
{
    const auto when = local_time::to_datetime(data.value(QStringLiteral("timestamp")).toString());
    return when ? std::optional(server_time::format(*when)) : std::nullopt;
}

} // namespace

bool TrackingSession::deliver_unwritten_start(UnwrittenRow& row)
{
    const auto answer =
        api_.start_tracking(json_integer(row.data.value(QStringLiteral("task_id"))),
                            json_integer(row.data.value(QStringLiteral("project_id"))),
                            recorded_at(row.data), row.local_entry_id);
    if (!succeeded(answer)) {
        return false;
    }
    row.server_entry = json_integer(
        answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id")));
    row.synced = row.server_entry.has_value();
    if (row.synced && is_tracking() && !entry_id_ && row.local_entry_id == local_entry_id_) {
        entry_id_ = row.server_entry; // the running session's entry after all
        if (sync_worker_) {
            sync_worker_->watch_entry(entry_id_);
        }
    }
    return row.synced;
}

bool TrackingSession::deliver_unwritten_stop(UnwrittenRow& row, qint64 entry)
{
    const int productivity = row.data.value(QStringLiteral("productivity")).toInt();
    auto answer = api_.stop_tracking(entry, productivity, recorded_at(row.data));
    if (!succeeded(answer) && answer &&
        answer->value(QStringLiteral("error")).toString().contains(QStringLiteral("before"))) {
        answer = api_.stop_tracking(entry, productivity);
    }
    if (!succeeded(answer)) {
        // Refused: delivered all the same when the server no longer runs it.
        const auto active = api_.get_active_session();
        if (!active ||
            (succeeded(active) && json_integer(active->value(QStringLiteral("data"))
                                                   .toObject()
                                                   .value(QStringLiteral("entry_id"))) == entry)) {
            return false;
        }
    }
    row.synced = true;
    row.server_entry = entry;
    return true;
}

void TrackingSession::deliver_unwritten_rows()
{
    if (!api_.is_online.load()) {
        return;
    }
    QHash<QString, qint64> entries; // local entry id → server entry, of the rows here
    for (UnwrittenRow& row : unwritten_rows_) {
        if (row.server_entry && row.local_entry_id) {
            entries.insert(*row.local_entry_id, *row.server_entry);
        }
        if (row.synced) {
            continue;
        }
        bool delivered = false;
        if (row.action == QLatin1String("start")) {
            delivered = deliver_unwritten_start(row);
            if (delivered && row.local_entry_id) {
                entries.insert(*row.local_entry_id, *row.server_entry);
            }
        } else if (row.action == QLatin1String("stop")) {
            std::optional<qint64> entry = row.server_entry;
            if (!entry && row.local_entry_id && entries.contains(*row.local_entry_id)) {
                entry = entries.value(*row.local_entry_id);
            }
            // A stop whose start never reached the server has nothing to close.
            delivered = !entry || deliver_unwritten_stop(row, *entry);
        }
        if (!delivered) {
            return; // in order: a later row waits for this one
        }
        console_line(QStringLiteral("Delivered the ") % row.action %
                     QStringLiteral(" the store could not keep"));
    }
}

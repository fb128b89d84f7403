// Today's figures from the local entry rows: the day's total, one task's
// time and the tasks started today.
#include "core/clock.h"
#include "store/database/entry_log.h"
#include "store/database/offline_database.h"
#include "store/database/store_sql.h"
#include "store/database/store_values.h"
#include "store/local_time.h"

#include <QJsonDocument>
#include <string>

using store_values::error_text;
using store_values::filter_id;
using store_values::today_bound;

namespace {

std::optional<int> utc_offset(const SqliteStatement& row, int column)
{
    const std::optional<qint64> offset = row.optional_int64(column);
    return offset ? std::optional<int>(static_cast<int>(*offset)) : std::nullopt;
}

// Today's start/stop rows of a user (or all), in order of writing; a row whose
// timestamp does not read makes the whole computation fail. Rows that an
// earlier version wrote with a locale's native digits pass the text bound on
// any day, so the bound is checked again on the moment read.
QList<entry_log::Event> today_events(StatementCache& statements, std::optional<qint64> user_id,
                                     bool with_task_ids)
{
    SqliteStatement query(statements, store_sql::today_entries);
    query.bind(1, filter_id(user_id)).bind(2, today_bound());
    const qint64 midnight_us = local_time::epoch_us(agent_clock::now().date().startOfDay());
    QList<entry_log::Event> events;
    while (query.step()) {
        const std::optional<QString> stamp = query.optional_text(2);
        const std::optional<qint64> at_us =
            stamp ? local_time::to_epoch_us(*stamp, utc_offset(query, 4)) : std::nullopt;
        if (!at_us) {
            throw StoreError("unreadable timestamp in entry " + std::to_string(query.int64(0)));
        }
        if (*at_us < midnight_us) {
            continue;
        }
        entry_log::Event event;
        event.action = query.optional_text(1).value_or(QString());
        event.at_us = *at_us;
        if (with_task_ids) {
            event.task_id = entry_log::task_id_of(query.optional_text(3));
        }
        events.append(event);
    }
    return events;
}

} // namespace

qint64 OfflineDatabase::get_today_duration(std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    try {
        const QList<entry_log::Event> events = today_events(statements_, user_id, false);
        return entry_log::total_seconds(events, local_time::epoch_us(agent_clock::now()));
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote().nospace()
            << "Error calculating local duration: " << error_text(e);
        return 0;
    }
}

qint64 OfflineDatabase::get_task_duration_today(std::optional<qint64> task_id,
                                                std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    try {
        const QList<entry_log::Event> events = today_events(statements_, user_id, true);
        return entry_log::task_seconds(events, task_id, local_time::epoch_us(agent_clock::now()));
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote().nospace() << "Error task duration: " << error_text(e);
        return 0;
    }
}

QMap<qint64, LocalTaskStat> OfflineDatabase::get_today_tasks_stats(std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    try {
        SqliteStatement query(statements_, store_sql::today_starts);
        query.bind(1, filter_id(user_id)).bind(2, today_bound());
        QMap<qint64, LocalTaskStat> stats;
        while (query.step()) {
            const std::optional<QString> data = query.optional_text(0);
            const QJsonDocument doc =
                data ? QJsonDocument::fromJson(data->toUtf8()) : QJsonDocument();
            if (!doc.isObject()) {
                return {}; // one unreadable record empties the whole result
            }
            const std::optional<qint64> task_id = entry_log::task_id_of(data);
            if (!task_id || *task_id == 0) {
                continue;
            }
            auto it = stats.find(*task_id);
            if (it == stats.end()) {
                const std::optional<QString> stamp = query.optional_text(1);
                const std::optional<QDateTime> seen =
                    stamp ? local_time::to_datetime(*stamp) : std::nullopt;
                if (!seen) {
                    return {};
                }
                it = stats.insert(*task_id, LocalTaskStat{0, *seen});
            }
            ++it->count;
        }
        return stats;
    } catch (const std::exception&) {
        return {};
    }
}

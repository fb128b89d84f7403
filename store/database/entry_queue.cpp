// The entry queue: start and stop rows, their batches and look-ups.
#include "core/clock.h"
#include "store/database/offline_database.h"
#include "store/database/store_sql.h"
#include "store/database/store_values.h"
#include "store/local_time.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

using store_values::filter_id;
using store_values::json_text;
using store_values::log_text;
using store_values::read_entry;
using store_values::unix_now;

qint64 OfflineDatabase::add_entry(const QString& action,
                                  const std::optional<QString>& local_entry_id,
                                  const QJsonObject& data, std::optional<qint64> user_id,
                                  bool synced, std::optional<qint64> server_entry_id,
                                  const std::optional<QDateTime>& written_at)
{
    std::lock_guard lock(mutex_);
    const QDateTime moment = written_at ? *written_at : agent_clock::now();
    const QString now = local_time::to_store_text(moment);
    const qint64 id = recorded([&] {
        SqliteTransaction transaction(statements_);
        SqliteStatement insert(statements_, store_sql::insert_entry);
        insert.bind(1, action)
            .bind(2, local_entry_id)
            .bind(3, server_entry_id)
            .bind(4, now)
            .bind(5, json_text(data))
            .bind(6, qint64{synced ? 1 : 0})
            .bind(7, user_id);
        insert.run();
        const qint64 row = sqlite3_last_insert_rowid(db_);
        SqliteStatement offset(statements_, store_sql::insert_utc_offset);
        offset.bind(1, row).bind(2, now).bind(3, qint64{moment.toLocalTime().offsetFromUtc()});
        offset.run();
        transaction.commit();
        return row;
    });
    qCInfo(agent_offline).noquote().nospace()
        << "Added entry to queue: " << action << " - " << log_text(local_entry_id)
        << " (Synced: " << log_text(synced) << ")";
    return id;
}

QList<QueuedEntry> OfflineDatabase::get_pending_entries(int limit, std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::pending_entries);
    query.bind(1, filter_id(user_id)).bind(2, qint64{limit});
    QList<QueuedEntry> rows;
    while (query.step()) {
        rows.append(read_entry(query));
    }
    return rows;
}

QList<QueuedEntry> OfflineDatabase::get_ready_entries(int limit, std::optional<qint64> user_id,
                                                      const QList<qint64>& skip)
{
    QJsonArray skipped;
    for (const qint64 id : skip) {
        skipped.append(id);
    }
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::ready_entries);
    query.bind(1, filter_id(user_id))
        .bind(2, qint64{limit})
        .bind(3, unix_now())
        .bind(4, QString::fromUtf8(QJsonDocument(skipped).toJson(QJsonDocument::Compact)));
    QList<QueuedEntry> rows;
    while (query.step()) {
        rows.append(read_entry(query));
    }
    return rows;
}

std::optional<QueuedEntry>
OfflineDatabase::find_start_entry(const std::optional<QString>& local_entry_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::find_start_entry);
    query.bind(1, local_entry_id);
    if (query.step()) {
        return read_entry(query);
    }
    return std::nullopt;
}

std::optional<QueuedEntry> OfflineDatabase::find_pending_stop(const QString& local_entry_id,
                                                              std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::pending_stop_of);
    query.bind(1, local_entry_id).bind(2, filter_id(user_id));
    if (query.step()) {
        return read_entry(query);
    }
    return std::nullopt;
}

std::optional<QueuedEntry> OfflineDatabase::next_start_after(qint64 row_id,
                                                             std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::next_start_after);
    query.bind(1, row_id).bind(2, filter_id(user_id));
    if (query.step()) {
        return read_entry(query);
    }
    return std::nullopt;
}

qint64 OfflineDatabase::last_entry_row()
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::last_entry_row);
    return query.step() ? query.int64(0) : 0;
}

void OfflineDatabase::mark_entry_synced(qint64 entry_id, std::optional<qint64> server_entry_id)
{
    std::lock_guard lock(mutex_);
    recorded([&] {
        SqliteTransaction transaction(statements_);
        SqliteStatement update(statements_, store_sql::mark_entry_synced);
        update.bind(1, entry_id).bind(2, filter_id(server_entry_id));
        update.run();
        transaction.commit();
    });
    qCInfo(agent_offline).noquote().nospace() << "Marked entry " << entry_id << " as synced";
}

bool OfflineDatabase::stop_queued_for(qint64 server_entry_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::stop_queued_for);
    query.bind(1, server_entry_id);
    return query.step();
}

bool OfflineDatabase::start_bound_to(qint64 server_entry_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::start_bound_to);
    query.bind(1, server_entry_id);
    return query.step();
}

QList<QueuedEntry> OfflineDatabase::get_unfinished_starts(std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::unfinished_starts);
    query.bind(1, filter_id(user_id));
    QList<QueuedEntry> rows;
    while (query.step()) {
        rows.append(read_entry(query));
    }
    return rows;
}

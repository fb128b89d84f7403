// Refusals of both queues: retry counts, pauses after the limit, and the
// counts of waiting and refused rows.
#include "store/database/offline_database.h"
#include "store/database/store_sql.h"
#include "store/database/store_values.h"

#include <algorithm>

using store_values::filter_id;
using store_values::unix_now;

namespace {

const char* queue_name(QueueTable table)
{
    return table == QueueTable::Entries ? "entries" : "screenshots";
}

} // namespace

qint64 OfflineDatabase::refusal_pause_seconds(int retries)
{
    if (retries < max_retries) {
        return 0;
    }
    const int doublings = std::min(retries - max_retries, 16);
    return std::min(longest_refusal_pause_s, first_refusal_pause_s << doublings);
}

void OfflineDatabase::increment_retry(QueueTable table, qint64 row_id)
{
    std::lock_guard lock(mutex_);
    // The table name comes from the enum, never from a value.
    const char* sql =
        table == QueueTable::Entries ? store_sql::retry_entry : store_sql::retry_screenshot;
    recorded([&] {
        SqliteTransaction transaction(statements_);
        std::optional<qint64> retries;
        {
            SqliteStatement update(statements_, sql);
            update.bind(1, row_id);
            if (update.step()) {
                retries = update.optional_int64(0);
            }
        }
        const qint64 pause = refusal_pause_seconds(static_cast<int>(retries.value_or(0)));
        if (pause > 0) {
            SqliteStatement backoff(statements_, store_sql::set_backoff);
            backoff.bind(1, QString::fromLatin1(queue_name(table)))
                .bind(2, row_id)
                .bind(3, unix_now() + pause);
            backoff.run();
        }
        transaction.commit();
    });
}

PendingCounts OfflineDatabase::pending_counts(std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    PendingCounts counts;
    const auto count = [&](const char* sql, int& waiting, int& refused) {
        SqliteStatement query(statements_, sql);
        query.bind(1, filter_id(user_id)).bind(2, qint64{max_retries});
        if (query.step()) {
            refused = static_cast<int>(query.int64(1));
            waiting = static_cast<int>(query.int64(0)) - refused;
        }
    };
    count(store_sql::count_pending_entries, counts.entries_waiting, counts.entries_refused);
    count(store_sql::count_pending_screenshots, counts.screenshots_waiting,
          counts.screenshots_refused);
    return counts;
}

QList<RefusedRow> OfflineDatabase::refused_rows(std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    QList<RefusedRow> rows;
    SqliteStatement query(statements_, store_sql::list_refused_rows);
    query.bind(1, filter_id(user_id)).bind(2, qint64{max_retries});
    while (query.step()) {
        RefusedRow row;
        row.table = query.optional_text(0).value_or(QString()) == QLatin1String("entry")
                        ? QueueTable::Entries
                        : QueueTable::Screenshots;
        row.action = query.optional_text(1).value_or(QString());
        row.when = query.optional_text(2).value_or(QString());
        row.refusals = static_cast<int>(query.int64(3));
        rows.append(row);
    }
    return rows;
}

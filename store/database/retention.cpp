// Retention: synced rows older than a cutoff go, a chunk at a time.
#include "store/database/offline_database.h"
#include "store/database/store_sql.h"
#include "store/local_time.h"

#include <chrono>
#include <functional>
#include <thread>

PurgeCounts OfflineDatabase::purge_synced_before(const QDateTime& cutoff)
{
    const QString bound = local_time::to_store_text(cutoff);
    // One chunk per transaction, the lock given up in between: a year of
    // history takes seconds to delete, and the window must not wait for all
    // of it. Each chunk applies the whole rule, so rows written meanwhile are
    // judged as they stand then.
    const auto purge_all = [&](const std::function<int()>& chunk) {
        int total = 0;
        for (int removed = -1; removed != 0;) {
            {
                std::lock_guard lock(mutex_);
                removed = recorded([&] {
                    SqliteTransaction transaction(statements_);
                    const int n = chunk();
                    transaction.commit();
                    return n;
                });
            }
            total += removed;
            // A thread woken by the unlock needs a moment to take the lock;
            // without a pause this loop would take it again at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return total;
    };
    PurgeCounts removed;
    removed.screenshots = purge_all([&] {
        std::optional<qint64> last_id;
        {
            SqliteStatement pick(statements_, store_sql::purge_screenshot_candidates);
            pick.bind(1, bound).bind(2, qint64{purge_chunk_rows});
            qint64 bytes = 0;
            while (pick.step()) {
                bytes += pick.int64(1);
                if (last_id && bytes > purge_chunk_bytes) {
                    break;
                }
                last_id = pick.int64(0);
            }
        }
        if (!last_id) {
            return 0;
        }
        SqliteStatement purge(statements_, store_sql::purge_screenshots);
        purge.bind(1, bound).bind(2, *last_id);
        purge.run();
        return static_cast<int>(purge.changes());
    });
    removed.entries = purge_all([&] {
        SqliteStatement purge(statements_, store_sql::purge_entries);
        purge.bind(1, bound).bind(2, qint64{purge_chunk_rows});
        purge.run();
        return static_cast<int>(purge.changes());
    });
    std::lock_guard lock(mutex_);
    recorded([&] { SqliteStatement(statements_, store_sql::purge_backoff).run(); });
    return removed;
}

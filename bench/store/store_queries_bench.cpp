// Generates a store holding a year of history (61,000 entry rows, 25,500
// screenshot rows) and a working day until noon, then times each today query and each pending
// read: first with the indexes the store creates at opening, then with them
// dropped; last, the first retention purge of that history, with the longest
// time another thread's store call waited meanwhile; then the sync-state
// line's counts with 10,000 screenshots waiting, with their index and without
// it. Prints "name: value ms", one figure per line.
#include "bench/support/year_store.h"
#include "core/clock.h"
#include "store/database/offline_database.h"
#include "tests/support/manual_clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace year_store;
const BlobSizes blob_sizes;

double median_ms(const std::function<void()>& run)
{
    constexpr int warmups = 2;
    constexpr int runs = 15;
    std::vector<double> times;
    for (int i = 0; i < warmups + runs; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        if (i >= warmups) {
            times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// `rows` pending screenshots of `image_bytes` each, in the store's own form,
// written in one transaction into the store at `path`.
bool fill_pending_screenshots(const QString& path, int rows, int image_bytes)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        return false;
    }
    const std::string image(static_cast<std::size_t>(image_bytes), '\x5a');
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw,
                       "INSERT INTO queued_screenshots (local_entry_id, server_entry_id, "
                       "image_data, meta_data, captured_at, synced, retry_count, created_at, "
                       "user_id) VALUES ('local_1', NULL, ?1, '{}', '2026-06-15 09:00:00', 0, "
                       "0, '2026-06-15 09:00:00', ?2)",
                       -1, &insert, nullptr);
    bool ok = insert != nullptr;
    for (int i = 0; ok && i < rows; ++i) {
        sqlite3_bind_blob(insert, 1, image.data(), image_bytes, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, user);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok =
        sqlite3_exec(raw, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    sqlite3_close(raw);
    return ok;
}

struct Query {
    const char* name;
    std::function<void(OfflineDatabase&)> run;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("agent_offline.info=false"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.db"));
    agent_clock::ManualClock clock(QDateTime(today, QTime(12, 0), Qt::LocalTime));
    try {
        year_store::generate(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generating the store failed: %s\n", e.what());
        return 1;
    }
    OfflineDatabase db(path);
    const std::vector<Query> queries = {
        {"today_duration", [](OfflineDatabase& s) { s.get_today_duration(user); }},
        {"task_duration_today", [](OfflineDatabase& s) { s.get_task_duration_today(3, user); }},
        {"today_tasks_stats", [](OfflineDatabase& s) { s.get_today_tasks_stats(user); }},
        {"recent_screenshots_60", [](OfflineDatabase& s) { s.get_recent_screenshots(60, user); }},
        {"pending_entries_10", [](OfflineDatabase& s) { s.get_pending_entries(10, user); }},
        {"pending_screenshots_5", [](OfflineDatabase& s) { s.get_pending_screenshots(5, user); }},
        {"pending_screenshots_10", [](OfflineDatabase& s) { s.get_pending_screenshots(10, user); }},
        {"find_start_entry",
         [](OfflineDatabase& s) { s.find_start_entry(QStringLiteral("local_1")); }},
    };

    std::vector<double> indexed;
    for (const Query& q : queries) {
        indexed.push_back(median_ms([&] { q.run(db); }));
    }
    // Start-up recovery; without the index on local_entry_id it would take
    // minutes, so it has only this figure.
    const double unfinished_starts = median_ms([&] { db.get_unfinished_starts(user); });
    // Drop the indexes behind the open store's back; its statements are
    // prepared per call, so the next calls plan without them.
    {
        sqlite3* raw = nullptr;
        sqlite3_open(path.toUtf8().constData(), &raw);
        for (const char* name :
             {"ix_queued_entries_timestamp", "ix_queued_entries_synced",
              "ix_queued_entries_local_entry_id", "ix_queued_screenshots_created_at",
              "ix_queued_screenshots_synced"}) {
            const std::string sql = std::string("DROP INDEX ") + name;
            if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "cannot drop %s: %s\n", name, sqlite3_errmsg(raw));
                return 1;
            }
        }
        sqlite3_close(raw);
    }
    std::printf("entry_rows: %d rows\n", (history_days * entry_rows_per_day) + 24);
    std::printf("screenshot_rows: %d rows\n", (history_days * shot_rows_per_day) + today_shots);
    std::printf("screenshot_blob_recent: %d-%d KB\n", blob_sizes.recent_min / 1024,
                blob_sizes.recent_max / 1024);
    std::printf("unfinished_starts: %.3f ms\n", unfinished_starts);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const double without = median_ms([&] { queries[i].run(db); });
        std::printf("%s_with_indexes: %.3f ms\n", queries[i].name, indexed[i]);
        std::printf("%s_without_indexes: %.3f ms\n", queries[i].name, without);
        std::printf("%s_speedup: %.1f x\n", queries[i].name, without / indexed[i]);
    }

    // A fresh opening makes the dropped indexes again. The watcher stands for
    // the window, which needs the store now and then while the worker purges.
    OfflineDatabase store(path);
    std::atomic<bool> purging = true;
    double longest_wait_ms = 0;
    std::thread watcher([&] {
        while (purging) {
            const auto begin = std::chrono::steady_clock::now();
            store.get_kv(QStringLiteral("bench_probe"));
            const auto end = std::chrono::steady_clock::now();
            longest_wait_ms = std::max(
                longest_wait_ms, std::chrono::duration<double, std::milli>(end - begin).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto begin = std::chrono::steady_clock::now();
    const PurgeCounts removed = store.purge_synced_before(agent_clock::now().addDays(-30));
    const auto end = std::chrono::steady_clock::now();
    purging = false;
    watcher.join();
    std::printf("purge_removed: %d screenshots, %d entries\n", removed.screenshots,
                removed.entries);
    std::printf("purge_total: %.1f ms\n",
                std::chrono::duration<double, std::milli>(end - begin).count());
    std::printf("purge_longest_store_wait: %.1f ms\n", longest_wait_ms);

    // The counts of the sync-state line, which the UI thread reads after every
    // pass, with a long offline stretch waiting.
    constexpr int waiting_shots = 10000;
    constexpr int waiting_image_bytes = 100 * 1024;
    const QString waiting_path = dir.filePath(QStringLiteral("waiting.db"));
    {
        const OfflineDatabase create(waiting_path);
    }
    if (!fill_pending_screenshots(waiting_path, waiting_shots, waiting_image_bytes)) {
        std::fprintf(stderr, "filling the waiting store failed\n");
        return 1;
    }
    double counts_indexed = 0;
    {
        OfflineDatabase waiting(waiting_path);
        if (waiting.pending_counts(user).screenshots_waiting != waiting_shots) {
            std::fprintf(stderr, "the waiting store counts wrong\n");
            return 1;
        }
        counts_indexed = median_ms([&] { waiting.pending_counts(user); });
        sqlite3* raw = nullptr;
        sqlite3_open(waiting_path.toUtf8().constData(), &raw);
        sqlite3_exec(raw, "DROP INDEX ix_queued_screenshots_pending", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        const double without = median_ms([&] { waiting.pending_counts(user); });
        std::printf("pending_counts_rows: %d screenshots of %d KB waiting\n", waiting_shots,
                    waiting_image_bytes / 1024);
        std::printf("pending_counts_with_index: %.3f ms\n", counts_indexed);
        std::printf("pending_counts_without_index: %.3f ms\n", without);
        std::printf("pending_counts_speedup: %.1f x\n", without / counts_indexed);
    }
    return 0;
}

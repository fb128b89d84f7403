// Generates a store holding a year of history (61,000 entry rows, 25,500
// screenshot rows) and a working day until noon, then times each today query and each pending
// read: first with the indexes the store creates at opening, then with them
// dropped. Prints "name: value ms", one figure per line.
#include "core/clock.h"
#include "store/offline_database.h"

#include <algorithm>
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
#include <vector>

namespace {

constexpr int history_days = 365;
constexpr int entry_rows_per_day = 166; // 83 sessions
constexpr int shot_rows_per_day = 70;
// Screenshots of the last week and of today are as large as real 1080p JPEGs
// (200-300 KB); older ones are smaller only to keep the file near 1.5 GB.
constexpr int recent_days = 7;
constexpr int old_blob_bytes = 30 * 1024;
constexpr int min_blob_bytes = 200 * 1024;
constexpr int max_blob_bytes = 300 * 1024;
constexpr int today_shots = 48; // 8:00 to noon, one every 5 minutes
constexpr qint64 user = 7;
const QDate today(2026, 6, 15);

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

QByteArray stored(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000")).toUtf8();
}

void bind_text(sqlite3_stmt* stmt, int index, const QByteArray& text)
{
    sqlite3_bind_text(stmt, index, text.constData(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Rows written in the store's own forms, straight into the file in one
// transaction (as a year of use would have left them), the last few pending.
void generate(const QString& path)
{
    OfflineDatabase{path}; // creates the tables
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* entry = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO queued_entries (action, local_entry_id, server_entry_id, "
                             "timestamp, data, synced, retry_count, created_at, user_id) VALUES "
                             "(?1, ?2, ?3, ?4, ?5, ?6, 0, ?4, ?7)",
                             -1, &entry, nullptr),
          db, "prepare entry");
    sqlite3_stmt* shot = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO queued_screenshots (local_entry_id, server_entry_id, "
                             "image_data, meta_data, captured_at, synced, retry_count, created_at, "
                             "user_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?5, ?7)",
                             -1, &shot, nullptr),
          db, "prepare shot");
    QByteArray blob(max_blob_bytes + 64, '\0');
    quint32 noise = 12345;
    for (char& byte : blob) {
        noise = noise * 1664525u + 1013904223u; // JPEG data looks like noise
        byte = static_cast<char>(noise >> 24);
    }
    const QByteArray meta = QJsonDocument(QJsonObject{{QStringLiteral("active_window"),
                                                       QStringLiteral("Editor - main.cpp")}})
                                .toJson(QJsonDocument::Compact);
    qint64 server_id = 1000;
    int total_days = history_days + 1; // the history, then today until noon
    for (int d = 0; d < total_days; ++d) {
        const QDate day = today.addDays(d - history_days);
        const bool is_today = d == history_days;
        const int sessions = is_today ? 12 : entry_rows_per_day / 2;
        const int shots = is_today ? today_shots : shot_rows_per_day;
        const bool recent = d >= history_days - recent_days;
        const QDateTime base(day, QTime(8, 0), Qt::LocalTime);
        for (int s = 0; s < sessions; ++s) {
            const QDateTime start = base.addSecs(s * 300);
            const QDateTime stop = start.addSecs(240);
            const QByteArray local_id = "local_" + QByteArray::number(start.toSecsSinceEpoch());
            const bool pending = is_today && s >= sessions - 6;
            ++server_id;
            for (int half = 0; half < 2; ++half) {
                const bool is_start = half == 0;
                const QDateTime when = is_start ? start : stop;
                const QByteArray stamp = when.toString(Qt::ISODate).toUtf8();
                QByteArray data = "{\"timestamp\":\"" + stamp + "\",";
                data += is_start
                            ? "\"task_id\":" + QByteArray::number(s % 9 + 1) + ",\"project_id\":3}"
                            : QByteArray("\"duration\":240,\"productivity\":60}");
                sqlite3_reset(entry);
                bind_text(entry, 1, is_start ? "start" : "stop");
                bind_text(entry, 2, local_id);
                if (pending) {
                    sqlite3_bind_null(entry, 3);
                } else {
                    sqlite3_bind_int64(entry, 3, server_id);
                }
                bind_text(entry, 4, stored(when));
                bind_text(entry, 5, data);
                sqlite3_bind_int(entry, 6, pending ? 0 : 1);
                sqlite3_bind_int64(entry, 7, user);
                check(sqlite3_step(entry), db, "insert entry");
            }
        }
        for (int s = 0; s < shots; ++s) {
            const QDateTime when = base.addSecs(s * 240 + 120);
            const bool pending = is_today && s >= shots - 8;
            const int bytes =
                recent ? min_blob_bytes + (s * 7919) % (max_blob_bytes - min_blob_bytes + 1)
                       : old_blob_bytes;
            sqlite3_reset(shot);
            bind_text(shot, 1, "local_" + QByteArray::number(when.toSecsSinceEpoch()));
            if (pending) {
                sqlite3_bind_null(shot, 2);
            } else {
                sqlite3_bind_int64(shot, 2, server_id * 10 + s);
            }
            sqlite3_bind_blob(shot, 3, blob.constData() + (s % 64), bytes, SQLITE_STATIC);
            bind_text(shot, 4, meta);
            bind_text(shot, 5, stored(when));
            sqlite3_bind_int(shot, 6, pending ? 0 : 1);
            sqlite3_bind_int64(shot, 7, user);
            check(sqlite3_step(shot), db, "insert shot");
        }
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(shot);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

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
        generate(path);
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
    std::printf("screenshot_blob_recent: %d-%d KB\n", min_blob_bytes / 1024, max_blob_bytes / 1024);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const double without = median_ms([&] { queries[i].run(db); });
        std::printf("%s_with_indexes: %.3f ms\n", queries[i].name, indexed[i]);
        std::printf("%s_without_indexes: %.3f ms\n", queries[i].name, without);
        std::printf("%s_speedup: %.1f x\n", queries[i].name, without / indexed[i]);
    }
    return 0;
}

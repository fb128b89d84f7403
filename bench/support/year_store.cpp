#include "bench/support/year_store.h"

#include "store/database/offline_database.h"

#include <algorithm>
#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace year_store {
namespace {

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

} // namespace

void generate(const QString& path, const BlobSizes& blobs, qint64 user_id)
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
    QByteArray blob(std::max(blobs.recent_max, blobs.old_bytes) + 64, '\0');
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
        const bool recent = d >= history_days - blobs.recent_days;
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
                sqlite3_bind_int64(entry, 7, user_id);
                check(sqlite3_step(entry), db, "insert entry");
            }
        }
        for (int s = 0; s < shots; ++s) {
            const QDateTime when = base.addSecs(s * 240 + 120);
            const bool pending = is_today && s >= shots - 8;
            const int bytes =
                recent ? blobs.recent_min + (s * 7919) % (blobs.recent_max - blobs.recent_min + 1)
                       : blobs.old_bytes;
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
            sqlite3_bind_int64(shot, 7, user_id);
            check(sqlite3_step(shot), db, "insert shot");
        }
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(shot);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

} // namespace year_store

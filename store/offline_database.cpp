#include "store/offline_database.h"

#include "core/clock.h"
#include "store/entry_log.h"
#include "store/local_time.h"
#include "store/private_files.h"
#include "store/sqlite_statement.h"
#include "store/store_sql.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <type_traits>

Q_LOGGING_CATEGORY(agent_offline, "agent_offline")

namespace {

std::optional<QDateTime> optional_datetime(const std::optional<QString>& text)
{
    return text ? local_time::to_datetime(*text) : std::nullopt;
}

QueuedEntry read_entry(const SqliteStatement& row)
{
    QueuedEntry entry;
    entry.id = row.int64(0);
    entry.action = row.optional_text(1);
    entry.local_entry_id = row.optional_text(2);
    entry.server_entry_id = row.optional_int64(3);
    entry.timestamp = optional_datetime(row.optional_text(4));
    entry.data = row.optional_text(5);
    entry.synced = row.int64(6) != 0;
    entry.retry_count = static_cast<int>(row.int64(7));
    entry.created_at = optional_datetime(row.optional_text(8));
    entry.user_id = row.optional_int64(9);
    return entry;
}

QueuedScreenshot read_screenshot(const SqliteStatement& row)
{
    QueuedScreenshot shot;
    shot.id = row.int64(0);
    shot.local_entry_id = row.optional_text(1);
    shot.server_entry_id = row.optional_int64(2);
    shot.image_data = row.blob(3);
    shot.meta_data = row.optional_text(4);
    shot.captured_at = optional_datetime(row.optional_text(5));
    shot.synced = row.int64(6) != 0;
    shot.retry_count = static_cast<int>(row.int64(7));
    shot.created_at = optional_datetime(row.optional_text(8));
    shot.user_id = row.optional_int64(9);
    return shot;
}

// The filters treat 0 like absent.
std::optional<qint64> filter_id(std::optional<qint64> user_id)
{
    return user_id && *user_id != 0 ? user_id : std::nullopt;
}

// Today's lower bound as text. A bare date sorts before every date-time of
// that day in either stored form, so the bound is inclusive from 00:00:00.
QString today_bound()
{
    return agent_clock::now().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString json_text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Any JSON value as text (QJsonDocument alone holds only objects and arrays).
std::optional<QString> json_value_text(const QJsonValue& value)
{
    if (value.isUndefined()) {
        return std::nullopt;
    }
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

std::optional<QJsonValue> json_value_from_text(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
        return std::nullopt;
    }
    return doc.array().at(0);
}

QString python_repr(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("None");
}

QString python_repr(std::optional<qint64> number)
{
    return number ? QString::number(*number) : QStringLiteral("None");
}

QString python_repr(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

QString error_text(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Today's start/stop rows of a user (or all), ascending timestamp; a row whose
// timestamp does not read makes the whole computation fail.
QList<entry_log::Event> today_events(StatementCache& statements, std::optional<qint64> user_id,
                                     bool with_task_ids)
{
    SqliteStatement query(statements, store_sql::today_entries);
    query.bind(1, filter_id(user_id)).bind(2, today_bound());
    QList<entry_log::Event> events;
    while (query.step()) {
        const std::optional<QString> stamp = query.optional_text(2);
        const std::optional<qint64> at_us = stamp ? local_time::to_epoch_us(*stamp) : std::nullopt;
        if (!at_us) {
            throw StoreError("unreadable timestamp in entry " + std::to_string(query.int64(0)));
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

const char* queue_name(QueueTable table)
{
    return table == QueueTable::Entries ? "entries" : "screenshots";
}

qint64 unix_now()
{
    return agent_clock::now_utc().toSecsSinceEpoch();
}

} // namespace

template <class Write> auto OfflineDatabase::recorded(Write&& write) -> decltype(write())
{
    try {
        if constexpr (std::is_void_v<decltype(write())>) {
            write();
            last_write_failure_.reset();
        } else {
            auto result = write();
            last_write_failure_.reset();
            return result;
        }
    } catch (const std::exception& e) {
        last_write_failure_ = error_text(e);
        throw;
    }
}

qint64 OfflineDatabase::refusal_pause_seconds(int retries)
{
    if (retries < max_retries) {
        return 0;
    }
    const int doublings = std::min(retries - max_retries, 16);
    return std::min(longest_refusal_pause_s, first_refusal_pause_s << doublings);
}

OfflineDatabase::OfflineDatabase(const std::optional<QString>& db_path)
    : db_path_(db_path ? *db_path : get_app_data_path(QStringLiteral("time_tracking_offline.db")))
{
    try {
        open_and_migrate();
    } catch (...) {
        statements_.clear();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

OfflineDatabase::~OfflineDatabase()
{
    // Kept statements would keep the connection open past the close.
    statements_.clear();
    sqlite3_close_v2(db_);
}

void OfflineDatabase::open_and_migrate()
{
    const QByteArray path = db_path_.toUtf8();
    prepare_private_store(db_path_);
    if (sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        throw StoreError(std::string("cannot open ") + path.constData() + ": " +
                         (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a second tool, a backup) may hold the file briefly.
    sqlite3_busy_timeout(db_, 5000);
    statements_.attach(db_);

    sqlite_exec(db_, store_sql::create_entries);
    sqlite_exec(db_, store_sql::create_screenshots);
    sqlite_exec(db_, store_sql::create_kv);
    sqlite_exec(db_, store_sql::create_backoff);
    sqlite_exec(db_, store_sql::create_thumbnails);
    qCInfo(agent_offline).noquote().nospace() << "Offline database initialized: " << db_path_;

    // Migrations of files made before user_id existed; in a current file the
    // column exists and the statement fails, which is expected and silent.
    sqlite3_exec(db_, store_sql::add_entries_user_id, nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, store_sql::add_screenshots_user_id, nullptr, nullptr, nullptr);

    for (const char* sql : store_sql::create_indexes) {
        sqlite_exec(db_, sql);
    }
    // Made, and filled from the history, once per file; the triggers keep it.
    if (!SqliteStatement(statements_, store_sql::open_sessions_exists).step()) {
        SqliteTransaction transaction(statements_);
        sqlite_exec(db_, store_sql::create_open_sessions);
        for (const char* sql : store_sql::open_sessions_triggers) {
            sqlite_exec(db_, sql);
        }
        sqlite_exec(db_, store_sql::fill_open_sessions);
        transaction.commit();
    }
}

qint64 OfflineDatabase::add_entry(const QString& action,
                                  const std::optional<QString>& local_entry_id,
                                  const QJsonObject& data, std::optional<qint64> user_id,
                                  bool synced, std::optional<qint64> server_entry_id,
                                  const std::optional<QDateTime>& written_at)
{
    std::lock_guard lock(mutex_);
    const QString now = local_time::to_store_text(written_at ? *written_at : agent_clock::now());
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
        transaction.commit();
        return row;
    });
    qCInfo(agent_offline).noquote().nospace()
        << "Added entry to queue: " << action << " - " << python_repr(local_entry_id)
        << " (Synced: " << python_repr(synced) << ")";
    return id;
}

qint64 OfflineDatabase::insert_screenshot(const std::optional<QString>& local_entry_id,
                                          const QByteArray& image, const QJsonObject& metadata,
                                          std::optional<qint64> user_id)
{
    const QString now = local_time::to_store_text(agent_clock::now());
    const qint64 id = recorded([&] {
        SqliteTransaction transaction(statements_);
        SqliteStatement insert(statements_, store_sql::insert_screenshot);
        insert.bind(1, local_entry_id)
            .bind_blob(2, image)
            .bind(3, json_text(metadata))
            .bind(4, now)
            .bind(5, user_id);
        insert.run();
        const qint64 row = sqlite3_last_insert_rowid(db_);
        transaction.commit();
        return row;
    });
    qCInfo(agent_offline).noquote().nospace()
        << "Added screenshot to queue: " << python_repr(local_entry_id);
    return id;
}

qint64 OfflineDatabase::add_screenshot(const std::optional<QString>& local_entry_id,
                                       const QByteArray& image, const QJsonObject& metadata,
                                       std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    return insert_screenshot(local_entry_id, image, metadata, user_id);
}

qint64 OfflineDatabase::add_screenshot_for_upload(const std::optional<QString>& local_entry_id,
                                                  const QByteArray& image,
                                                  const QJsonObject& metadata,
                                                  std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    const qint64 id = insert_screenshot(local_entry_id, image, metadata, user_id);
    uploads_in_flight_.insert(id);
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

QList<QueuedScreenshot> OfflineDatabase::get_pending_screenshots(int limit,
                                                                 std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::pending_screenshots);
    query.bind(1, filter_id(user_id)).bind(2, qint64{limit});
    QList<QueuedScreenshot> rows;
    while (query.step()) {
        rows.append(read_screenshot(query));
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

void OfflineDatabase::mark_screenshot_synced(qint64 screenshot_id,
                                             std::optional<qint64> server_screenshot_id)
{
    std::lock_guard lock(mutex_);
    recorded([&] {
        SqliteTransaction transaction(statements_);
        SqliteStatement update(statements_, store_sql::mark_screenshot_synced);
        update.bind(1, screenshot_id).bind(2, filter_id(server_screenshot_id));
        update.run();
        transaction.commit();
    });
    qCInfo(agent_offline).noquote().nospace()
        << "Marked screenshot " << screenshot_id
        << " as synced (Server ID: " << python_repr(server_screenshot_id) << ")";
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

QList<QueuedScreenshot> OfflineDatabase::get_ready_screenshots(int limit,
                                                               std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::ready_screenshots);
    query.bind(1, filter_id(user_id)).bind(2, qint64{limit}).bind(3, unix_now());
    QList<QueuedScreenshot> rows;
    while (query.step()) {
        rows.append(read_screenshot(query));
    }
    return rows;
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

std::optional<QueuedEntry> OfflineDatabase::find_pending_stop(const QString& local_entry_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::pending_stop_of);
    query.bind(1, local_entry_id);
    if (query.step()) {
        return read_entry(query);
    }
    return std::nullopt;
}

bool OfflineDatabase::stop_queued_for(qint64 server_entry_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::stop_queued_for);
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

std::optional<QString> OfflineDatabase::last_write_failure()
{
    std::lock_guard lock(mutex_);
    return last_write_failure_;
}

void OfflineDatabase::set_kv(const QString& key, const QJsonValue& value)
{
    std::lock_guard lock(mutex_);
    try {
        const std::optional<QString> text = json_value_text(value);
        if (!text) {
            return;
        }
        recorded([&] {
            SqliteTransaction transaction(statements_);
            SqliteStatement upsert(statements_, store_sql::set_kv);
            upsert.bind(1, key).bind(2, *text).bind(3,
                                                    local_time::to_store_text(agent_clock::now()));
            upsert.run();
            transaction.commit();
        });
    } catch (const std::exception&) {
        // Absorbed: the cache is an optimisation; nothing is stored.
    }
}

std::optional<QJsonValue> OfflineDatabase::get_kv(const QString& key)
{
    std::lock_guard lock(mutex_);
    try {
        SqliteStatement query(statements_, store_sql::get_kv);
        query.bind(1, key);
        if (!query.step()) {
            return std::nullopt;
        }
        const std::optional<QString> text = query.optional_text(0);
        if (!text || text->isEmpty()) {
            return std::nullopt;
        }
        return json_value_from_text(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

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

QList<QueuedScreenshot> OfflineDatabase::get_recent_screenshots(int limit,
                                                                std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    try {
        SqliteStatement query(statements_, store_sql::recent_screenshots);
        query.bind(1, filter_id(user_id)).bind(2, today_bound()).bind(3, qint64{limit});
        QList<QueuedScreenshot> rows;
        while (query.step()) {
            rows.append(read_screenshot(query));
        }
        return rows;
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote().nospace()
            << "Error fetching screenshots: " << error_text(e);
        return {};
    }
}

bool OfflineDatabase::delete_screenshot(qint64 screenshot_id)
{
    std::lock_guard lock(mutex_);
    try {
        return recorded([&] {
            SqliteTransaction transaction(statements_);
            SqliteStatement remove(statements_, store_sql::delete_screenshot);
            remove.bind(1, screenshot_id);
            remove.run();
            const bool removed = remove.changes() > 0;
            SqliteStatement forget(statements_, store_sql::delete_thumbnail);
            forget.bind(1, screenshot_id);
            forget.run();
            transaction.commit();
            return removed;
        });
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote().nospace()
            << "Error deleting screenshot: " << error_text(e);
        return false;
    }
}

namespace {

QList<ScreenshotPreview> read_previews(SqliteStatement& query)
{
    QList<ScreenshotPreview> previews;
    while (query.step()) {
        previews.append({read_screenshot(query), query.blob(10)});
    }
    return previews;
}

} // namespace

QList<ScreenshotPreview> OfflineDatabase::get_pending_previews(int limit,
                                                               std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::pending_previews);
    query.bind(1, filter_id(user_id)).bind(2, qint64{limit});
    return read_previews(query);
}

QList<ScreenshotPreview> OfflineDatabase::get_recent_previews(int limit,
                                                              std::optional<qint64> user_id)
{
    std::lock_guard lock(mutex_);
    try {
        SqliteStatement query(statements_, store_sql::recent_previews);
        query.bind(1, filter_id(user_id)).bind(2, today_bound()).bind(3, qint64{limit});
        return read_previews(query);
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote().nospace()
            << "Error fetching screenshots: " << error_text(e);
        return {};
    }
}

std::optional<QByteArray> OfflineDatabase::get_screenshot_image(qint64 screenshot_id)
{
    std::lock_guard lock(mutex_);
    try {
        SqliteStatement query(statements_, store_sql::screenshot_image);
        query.bind(1, screenshot_id);
        if (query.step()) {
            return query.blob(0);
        }
    } catch (const std::exception& e) {
        qCWarning(agent_offline).noquote().nospace()
            << "Error reading a screenshot: " << error_text(e);
    }
    return std::nullopt;
}

void OfflineDatabase::keep_thumbnails(const QList<QPair<qint64, QByteArray>>& thumbnails)
{
    std::lock_guard lock(mutex_);
    try {
        SqliteTransaction transaction(statements_);
        for (const auto& [screenshot_id, thumbnail] : thumbnails) {
            SqliteStatement keep(statements_, store_sql::upsert_thumbnail);
            keep.bind(1, screenshot_id).bind_blob(2, thumbnail);
            keep.run();
        }
        SqliteStatement prune(statements_, store_sql::prune_thumbnails);
        prune.run();
        transaction.commit();
    } catch (const std::exception& e) {
        qCWarning(agent_offline).noquote().nospace()
            << "Could not keep screenshot thumbnails: " << error_text(e);
    }
}

bool OfflineDatabase::try_claim_upload(qint64 screenshot_id)
{
    std::lock_guard lock(mutex_);
    if (uploads_in_flight_.contains(screenshot_id)) {
        return false;
    }
    try {
        SqliteStatement query(statements_, store_sql::screenshot_pending);
        query.bind(1, screenshot_id);
        if (!query.step()) {
            return false; // gone, or delivered since the caller read it
        }
    } catch (const std::exception&) {
        return false; // not claimable now; the row stays queued for a later pass
    }
    uploads_in_flight_.insert(screenshot_id);
    return true;
}

void OfflineDatabase::release_upload(qint64 screenshot_id)
{
    std::lock_guard lock(mutex_);
    uploads_in_flight_.remove(screenshot_id);
}

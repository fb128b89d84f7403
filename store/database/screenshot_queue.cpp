// The screenshot queue and the claims of rows being uploaded.
#include "core/clock.h"
#include "store/database/offline_database.h"
#include "store/database/store_sql.h"
#include "store/database/store_values.h"
#include "store/local_time.h"

#include <sqlite3.h>

using store_values::filter_id;
using store_values::json_text;
using store_values::log_text;
using store_values::read_screenshot;
using store_values::unix_now;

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
        << "Added screenshot to queue: " << log_text(local_entry_id);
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
        << " as synced (Server ID: " << log_text(server_screenshot_id) << ")";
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

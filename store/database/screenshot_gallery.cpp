// The gallery's reads of the screenshot rows: previews with kept thumbnails,
// today's rows, one full image, and the gallery's delete.
#include "store/database/offline_database.h"
#include "store/database/store_sql.h"
#include "store/database/store_values.h"

using store_values::error_text;
using store_values::filter_id;
using store_values::read_screenshot;
using store_values::today_bound;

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

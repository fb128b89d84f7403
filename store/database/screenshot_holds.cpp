// The review wait of new screenshots: rows held back from every upload until
// their moment, and the user's withholding of a row's image.
#include "store/database/offline_database.h"
#include "store/database/sqlite_statement.h"
#include "store/database/store_sql.h"
#include "store/database/store_values.h"

using store_values::json_text;
using store_values::unix_now;

qint64 OfflineDatabase::add_held_screenshot(const std::optional<QString>& local_entry_id,
                                            const QByteArray& image, const QJsonObject& metadata,
                                            std::optional<qint64> user_id, qint64 send_after)
{
    // Under the store's lock: no sync pass reads the queue between the two.
    std::lock_guard lock(mutex_);
    const qint64 id = insert_screenshot(local_entry_id, image, metadata, user_id);
    recorded([&] {
        SqliteStatement hold(statements_, store_sql::insert_hold);
        hold.bind(1, id).bind(2, send_after);
        hold.run();
        return 0;
    });
    return id;
}

QList<QPair<qint64, qint64>> OfflineDatabase::waiting_screenshots()
{
    std::lock_guard lock(mutex_);
    SqliteStatement query(statements_, store_sql::waiting_holds);
    query.bind(1, unix_now());
    QList<QPair<qint64, qint64>> holds;
    while (query.step()) {
        holds.append({query.int64(0), query.int64(1)});
    }
    return holds;
}

bool OfflineDatabase::withhold_screenshot(qint64 screenshot_id, const QJsonObject& metadata)
{
    std::lock_guard lock(mutex_);
    // An upload under way has the image already: too late to withhold it.
    if (uploads_in_flight_.contains(screenshot_id)) {
        return false;
    }
    SqliteTransaction transaction(statements_);
    SqliteStatement update(statements_, store_sql::withhold_screenshot);
    update.bind(1, screenshot_id).bind(2, json_text(metadata));
    update.run();
    if (update.changes() == 0) {
        return false; // delivered or gone
    }
    for (const char* sql : {store_sql::delete_hold, store_sql::delete_thumbnail}) {
        SqliteStatement remove(statements_, sql);
        remove.bind(1, screenshot_id);
        remove.run();
    }
    transaction.commit();
    return true;
}

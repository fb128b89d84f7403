// Opening the store: the file, its tables, migrations, indexes and the
// open-sessions index table.
#include "store/database/offline_database.h"

#include "core/clock.h"
#include "store/database/store_sql.h"
#include "store/private_files.h"

#include <sqlite3.h>
#include <string>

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

std::optional<QString> OfflineDatabase::last_write_failure()
{
    std::lock_guard lock(mutex_);
    return last_write_failure_;
}

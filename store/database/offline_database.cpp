// Opening the store: the file, its tables, migrations, indexes and the
// open-sessions index table.
#include "store/database/offline_database.h"

#include "core/clock.h"
#include "store/database/store_sql.h"
#include "store/private_files.h"

#include <map>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Columns = std::set<std::string>;
using Tables = std::map<std::string, Columns>;

std::string lower(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return text;
}

// The tables of `db` with their column names, all in lower case.
Tables tables_of(sqlite3* db)
{
    Tables tables;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(list);
        throw StoreError(std::string("cannot read the tables: ") + sqlite3_errmsg(db));
    }
    while (sqlite3_step(list) == SQLITE_ROW) {
        tables[lower(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)))];
    }
    const int listed = sqlite3_finalize(list);
    if (listed != SQLITE_OK) {
        throw StoreError(std::string("cannot read the tables: ") + sqlite3_errstr(listed));
    }
    for (auto& [name, columns] : tables) {
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &info, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(info, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(info) == SQLITE_ROW) {
                columns.insert(lower(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))));
            }
        }
        sqlite3_finalize(info);
    }
    return tables;
}

// The store's own tables as this version declares them, read back from a
// scratch database, less the columns that the migrations add to older files.
Tables store_tables()
{
    sqlite3* scratch = nullptr;
    sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    for (const char* sql :
         {store_sql::create_entries, store_sql::create_screenshots, store_sql::create_kv,
          store_sql::create_backoff, store_sql::create_thumbnails, store_sql::create_open_sessions,
          store_sql::create_utc_offsets, store_sql::create_screenshot_holds}) {
        sqlite3_exec(scratch, sql, nullptr, nullptr, nullptr);
    }
    Tables tables = tables_of(scratch);
    sqlite3_close_v2(scratch);
    // "ALTER TABLE <table> ADD COLUMN <column> ...": older files lack it.
    for (const char* sql : {store_sql::add_entries_user_id, store_sql::add_screenshots_user_id}) {
        std::istringstream words(sql);
        std::string alter, table_word, table, add, column_word, column;
        words >> alter >> table_word >> table >> add >> column_word >> column;
        tables[lower(table)].erase(lower(column));
    }
    return tables;
}

// Why the file opened read-only as `db` is not a store of this agent's, or
// empty when it is one (or has no tables yet). Every table of the store's
// names that it has must have at least the store's columns; a file with
// tables must have one of the store's. Tables of other names are left alone.
std::string foreign_reason(sqlite3* db)
{
    const Tables found = tables_of(db);
    if (found.empty()) {
        return {};
    }
    bool any_ours = false;
    for (const auto& [name, wanted] : store_tables()) {
        const auto table = found.find(name);
        if (table == found.end()) {
            continue;
        }
        any_ours = true;
        for (const std::string& column : wanted) {
            if (!table->second.count(column)) {
                return "its table " + name + " has no column " + column;
            }
        }
    }
    return any_ours ? std::string() : std::string("it has none of the store's tables");
}

// Looks at an existing file without changing it, before any table or
// journal mode is set on it.
void refuse_foreign_file(const QByteArray& path)
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string reason;
    try {
        if (opened != SQLITE_OK) {
            throw StoreError(std::string("cannot open ") + path.constData() + ": " +
                             (db ? sqlite3_errmsg(db) : "out of memory"));
        }
        reason = foreign_reason(db);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
    if (!reason.empty()) {
        throw StoreError(std::string(path.constData()) + " is not this agent's store (" + reason +
                         "); it was left unchanged");
    }
}

} // namespace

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
    if (const QString refused = prepare_private_store(db_path_); !refused.isEmpty()) {
        throw StoreError(refused.toStdString());
    }
    refuse_foreign_file(path);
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
    sqlite_exec(db_, store_sql::create_utc_offsets);
    sqlite_exec(db_, store_sql::utc_offsets_trigger);
    sqlite_exec(db_, store_sql::create_screenshot_holds);
    qCInfo(agent_offline).noquote().nospace() << "Offline database initialized: " << db_path_;

    // Migrations of files made before user_id existed; in a current file the
    // column exists and the statement fails, which is expected and silent.
    sqlite3_exec(db_, store_sql::add_entries_user_id, nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // A bounded page cache: images read for the gallery or an upload pass
    // through it, and each page kept is private memory of the process.
    sqlite3_exec(db_, "PRAGMA cache_size=-1024", nullptr, nullptr, nullptr);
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

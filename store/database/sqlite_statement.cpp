#include "store/database/sqlite_statement.h"

#include "store/database/store_error.h"

#include <sqlite3.h>
#include <string>

namespace {

// SQLite's own text says what went wrong ("no such table: x", "database is locked").
[[noreturn]] void throw_sqlite(sqlite3* db)
{
    throw StoreError(db ? sqlite3_errmsg(db) : "no connection");
}

} // namespace

StatementCache::~StatementCache()
{
    clear();
}

void StatementCache::attach(sqlite3* db)
{
    clear();
    db_ = db;
}

void StatementCache::clear()
{
    for (const auto& [sql, stmt] : kept_) {
        sqlite3_finalize(stmt);
    }
    kept_.clear();
}

sqlite3_stmt* StatementCache::take(const std::string& sql)
{
    if (const auto kept = kept_.find(sql); kept != kept_.end()) {
        sqlite3_stmt* stmt = kept->second;
        kept_.erase(kept);
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw_sqlite(db_);
    }
    return stmt;
}

void StatementCache::give_back(std::string&& sql, sqlite3_stmt* stmt)
{
    // The reset ends the statement's read of the file; its result (an error
    // the statement already reported) does not matter here.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!kept_.try_emplace(std::move(sql), stmt).second) {
        sqlite3_finalize(stmt);
    }
}

SqliteStatement::SqliteStatement(StatementCache& cache, const char* sql)
    : cache_(cache), sql_(sql), stmt_(cache.take(sql_))
{
}

SqliteStatement::~SqliteStatement()
{
    try {
        cache_.give_back(std::move(sql_), stmt_);
    } catch (...) {
        sqlite3_finalize(stmt_); // no memory to keep it
    }
}

void SqliteStatement::fail() const
{
    throw_sqlite(cache_.connection());
}

SqliteStatement& SqliteStatement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        fail();
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        fail();
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<qint64>& value)
{
    return value ? bind(index, *value) : bind_null(index);
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<QString>& text)
{
    return text ? bind(index, *text) : bind_null(index);
}

SqliteStatement& SqliteStatement::bind_blob(int index, const QByteArray& bytes)
{
    // A zero-length blob is still a blob, not NULL: point at a valid byte.
    static const char empty = 0;
    const char* data = bytes.isEmpty() ? &empty : bytes.constData();
    if (sqlite3_bind_blob(stmt_, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail();
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind_null(int index)
{
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) {
        fail();
    }
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail();
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

bool SqliteStatement::is_null(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

std::optional<qint64> SqliteStatement::optional_int64(int column) const
{
    if (is_null(column)) {
        return std::nullopt;
    }
    return int64(column);
}

std::optional<QString> SqliteStatement::optional_text(int column) const
{
    if (is_null(column)) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

QByteArray SqliteStatement::blob(int column) const
{
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
}

int SqliteStatement::changes() const
{
    return sqlite3_changes(cache_.connection());
}

SqliteTransaction::SqliteTransaction(StatementCache& cache) : cache_(cache)
{
    run("BEGIN IMMEDIATE");
    open_ = true;
}

SqliteTransaction::~SqliteTransaction()
{
    if (!open_) {
        return;
    }
    try {
        run("ROLLBACK");
    } catch (...) {
        // SQLite has rolled back already (or will at close): nothing to add.
    }
}

void SqliteTransaction::commit()
{
    run("COMMIT");
    open_ = false;
}

void SqliteTransaction::run(const char* sql)
{
    SqliteStatement(cache_, sql).run();
}

void sqlite_exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StoreError(text);
    }
}

#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// The prepared statements of one connection, kept for reuse: parsing and
// planning a statement costs more than running most of the store's
// statements. Used under the same lock as its connection. A kept statement
// is always reset, so it holds no read transaction and no values.
class StatementCache final {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The connection whose statements are kept from now on; the ones kept
    // for an earlier connection are finalised.
    void attach(sqlite3* db);
    sqlite3* connection() const { return db_; }
    // Finalises every kept statement: before the connection closes.
    void clear();
    std::size_t size() const { return kept_.size(); }

private:
    friend class SqliteStatement;
    // A kept statement for `sql`, or a newly prepared one; throws StoreError.
    sqlite3_stmt* take(const std::string& sql);
    // Keeps `stmt` (reset, values cleared) unless one for `sql` is kept already.
    void give_back(std::string&& sql, sqlite3_stmt* stmt);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> kept_;
};

// One prepared statement, taken from `cache` and handed back to it on
// destruction; a statement of the same text still in use meanwhile is
// prepared afresh. Values only ever enter SQL through the bind calls;
// failures throw StoreError with SQLite's text.
class SqliteStatement final {
public:
    SqliteStatement(StatementCache& cache, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    SqliteStatement& bind(int index, qint64 value);
    SqliteStatement& bind(int index, const QString& text);
    SqliteStatement& bind(int index, const std::optional<qint64>& value);
    SqliteStatement& bind(int index, const std::optional<QString>& text);
    SqliteStatement& bind_blob(int index, const QByteArray& bytes);
    SqliteStatement& bind_null(int index);

    // Advances to the next row: true while a row is ready, false when done.
    bool step();
    // Steps until done (for statements that return no rows).
    void run();

    // Columns are numbered from 0.
    bool is_null(int column) const;
    qint64 int64(int column) const;
    std::optional<qint64> optional_int64(int column) const;
    std::optional<QString> optional_text(int column) const;
    QByteArray blob(int column) const;

    // Rows changed by the last completed INSERT, UPDATE or DELETE on the connection.
    int changes() const;

private:
    [[noreturn]] void fail() const;

    StatementCache& cache_;
    std::string sql_; // the cache's key
    sqlite3_stmt* stmt_;
};

// BEGIN IMMEDIATE on construction; rolled back on destruction unless
// commit() ran, so a failed write never leaves a transaction open. Its
// BEGIN, COMMIT and ROLLBACK are kept in `cache`.
class SqliteTransaction final {
public:
    explicit SqliteTransaction(StatementCache& cache);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    void run(const char* sql);

    StatementCache& cache_;
    bool open_ = false;
};

// Runs SQL text that carries no values; throws StoreError on failure.
void sqlite_exec(sqlite3* db, const char* sql);

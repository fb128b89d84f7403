#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalised on destruction. Values only ever enter
// SQL through the bind calls; failures throw StoreError with SQLite's text.
class SqliteStatement final {
public:
    SqliteStatement(sqlite3* db, const char* sql);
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

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back on destruction unless
// commit() ran, so a failed write never leaves a transaction open.
class SqliteTransaction final {
public:
    explicit SqliteTransaction(sqlite3* db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    sqlite3* db_;
    bool open_ = false;
};

// Runs SQL text that carries no values; throws StoreError on failure.
void sqlite_exec(sqlite3* db, const char* sql);

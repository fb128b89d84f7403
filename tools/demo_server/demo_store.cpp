#include "tools/demo_server/demo_store.h"

#include <QJsonDocument>
#include <sqlite3.h>

namespace {

// A prepared statement, finalised on scope exit.
class Statement final {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    void bind(int index, qint64 value) { sqlite3_bind_int64(stmt_, index, value); }
    void bind(int index, const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_text(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    bool run() { return sqlite3_step(stmt_) == SQLITE_DONE; }
    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

DemoStore::DemoStore(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    const bool created = exec("PRAGMA journal_mode=WAL") &&
                         exec("CREATE TABLE IF NOT EXISTS entries ("
                              " id INTEGER PRIMARY KEY, user_id INTEGER, task_id INTEGER,"
                              " project_id INTEGER, start_time TEXT, end_time TEXT,"
                              " description TEXT, productivity INTEGER)") &&
                         exec("CREATE TABLE IF NOT EXISTS screenshots ("
                              " id INTEGER PRIMARY KEY, user_id INTEGER, entry_id INTEGER,"
                              " captured_at TEXT, create_date TEXT, image TEXT, metadata TEXT,"
                              " deleted INTEGER NOT NULL DEFAULT 0)");
    // Files written by older versions lack the later columns; adding one
    // that exists fails harmlessly.
    sqlite3_exec(db_, "ALTER TABLE entries ADD COLUMN local_entry_id TEXT", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db_, "ALTER TABLE screenshots ADD COLUMN image_sha256 TEXT", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db_, "ALTER TABLE entries ADD COLUMN closed_by_start INTEGER", nullptr, nullptr,
                 nullptr);
    if (!created) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

DemoStore::~DemoStore()
{
    sqlite3_close(db_);
}

bool DemoStore::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = QString::fromUtf8(message ? message : "unknown SQLite error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

void DemoStore::attach(FakeOdooServer& server)
{
    {
        std::lock_guard lock(mutex_);
        Statement entries(db_, "SELECT id, user_id, task_id, project_id, start_time, end_time,"
                               " description, productivity, IFNULL(local_entry_id, ''),"
                               " IFNULL(closed_by_start, 0) FROM entries ORDER BY id");
        while (entries.valid() && entries.step()) {
            server.add_entry({entries.integer(0), entries.integer(1), entries.integer(2),
                              entries.integer(3), entries.text(4), entries.text(5), entries.text(6),
                              int(entries.integer(7)), entries.text(8), entries.integer(9) != 0});
        }
        Statement shots(db_, "SELECT id, user_id, entry_id, captured_at, create_date, image,"
                             " metadata, IFNULL(image_sha256, '') FROM screenshots"
                             " WHERE deleted = 0 ORDER BY id");
        while (shots.valid() && shots.step()) {
            const QJsonObject metadata = QJsonDocument::fromJson(shots.text(6).toUtf8()).object();
            // A record without an image says why in its metadata too.
            server.add_screenshot({shots.integer(0), shots.integer(1), shots.integer(2),
                                   shots.text(3), shots.text(4), shots.text(5), metadata,
                                   shots.text(7), QString(),
                                   metadata.value(QStringLiteral("withheld")).toString()});
        }
        // Deleted screenshots keep a row, so their ids are never issued again.
        Statement highest(db_, "SELECT (SELECT IFNULL(MAX(id), 0) FROM entries),"
                               " (SELECT IFNULL(MAX(id), 0) FROM screenshots)");
        if (highest.valid() && highest.step()) {
            server.reserve_ids(highest.integer(0) + 1, highest.integer(1) + 1);
        }
    }
    server.set_listener({[this](const FakeEntry& e) { save(e); },
                         [this](const FakeScreenshot& s) { save(s); },
                         [this](qint64 id) { remove_screenshot(id); }});
}

void DemoStore::save(const FakeEntry& e)
{
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT OR REPLACE INTO entries (id, user_id, task_id, project_id,"
                          " start_time, end_time, description, productivity, local_entry_id,"
                          " closed_by_start) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, e.id);
    insert.bind(2, e.user_id);
    insert.bind(3, e.task_id);
    insert.bind(4, e.project_id);
    insert.bind(5, e.start_time);
    insert.bind(6, e.end_time);
    insert.bind(7, e.description);
    insert.bind(8, qint64(e.productivity));
    insert.bind(9, e.local_entry_id);
    insert.bind(10, qint64(e.closed_by_start));
    insert.run();
}

void DemoStore::save(const FakeScreenshot& s)
{
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT OR REPLACE INTO screenshots (id, user_id, entry_id,"
                          " captured_at, create_date, image, metadata, image_sha256)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, s.id);
    insert.bind(2, s.user_id);
    insert.bind(3, s.entry_id);
    insert.bind(4, s.captured_at);
    insert.bind(5, s.create_date);
    insert.bind(6, s.image);
    insert.bind(7, QString::fromUtf8(QJsonDocument(s.metadata).toJson(QJsonDocument::Compact)));
    insert.bind(8, s.image_sha256);
    insert.run();
}

void DemoStore::remove_screenshot(qint64 id)
{
    std::lock_guard lock(mutex_);
    Statement remove(db_, "UPDATE screenshots SET deleted = 1, image = '' WHERE id = ?");
    remove.bind(1, id);
    remove.run();
}

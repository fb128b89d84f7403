#pragma once

#include "tools/fake_odoo/fake_odoo_server.h"

#include <mutex>
#include <QString>

struct sqlite3;

// Keeps the demo server's entries and screenshots in a SQLite file, so they
// survive a restart: loads them into the server at start and writes every
// change the server reports.
class DemoStore final {
public:
    // Opens (or creates) the file; ok() tells whether that worked.
    explicit DemoStore(const QString& path);
    ~DemoStore();
    DemoStore(const DemoStore&) = delete;
    DemoStore& operator=(const DemoStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    QString error() const { return error_; }

    // Adds the stored records to `server` and follows its later changes.
    void attach(FakeOdooServer& server);

private:
    void save(const FakeEntry& entry);
    void save(const FakeScreenshot& shot);
    void remove_screenshot(qint64 id);
    bool exec(const char* sql);

    sqlite3* db_ = nullptr;
    QString error_;
    std::mutex mutex_;
};

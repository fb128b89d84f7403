#pragma once

#include "core/clock.h"
#include "store/database/offline_database.h"
#include "tests/support/manual_clock.h"

#include <memory>
#include <mutex>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <vector>

struct sqlite3;

// A second, plain connection to a store file, for looking at what the store
// wrote and for preparing fixtures as another program would.
class RawDb final {
public:
    explicit RawDb(const QString& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs SQL text made by the test; fails the test on an error.
    void exec(const QString& sql);
    // Rows of a query, each column as QVariant (NULL → invalid QVariant).
    QList<QVariantList> rows(const QString& sql);
    // First column of the first row.
    QVariant value(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};

// Records the log lines written while it lives.
class LogCapture final {
public:
    struct Line {
        QString category;
        QtMsgType type;
        QString message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    // Messages of one level, in order.
    QStringList messages(QtMsgType type) const;
    bool contains(QtMsgType type, const QString& message) const;
};

// A store in a fresh folder with the clock standing at a local date-time.
class StoreFixture {
public:
    StoreFixture();
    virtual ~StoreFixture() = default;

    static QDateTime local(int year, int month, int day, int hour, int minute, int second = 0,
                           int ms = 0);
    // Moves the clock to hour:minute of the fixture's day.
    void at(int hour, int minute, int second = 0) const;

    QTemporaryDir dir;
    QString path;
    QDate day{2026, 3, 10};
    std::unique_ptr<agent_clock::ManualClock> clock;
    std::unique_ptr<OfflineDatabase> db;
};

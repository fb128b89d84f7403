// Local wall-clock texts and their conversion to server time. This program
// runs with TZ=Europe/Berlin (see CMakeLists.txt), so conversions cross a
// real offset and daylight-saving changes.
#include "store/local_time.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalTimeTest, ServerTimeOfRecordedLocalTimes)
{
    struct Case {
        const char* local;
        std::optional<QString> server;
    };
    const Case cases[] = {
        {"2026-01-15T09:15:42", QStringLiteral("2026-01-15 08:15:42")},        // CET, +1
        {"2026-07-15T09:15:42.123456", QStringLiteral("2026-07-15 07:15:42")}, // CEST, +2
        {"2026-03-29T01:59:59", QStringLiteral("2026-03-29 00:59:59")},        // before the jump
        {"2026-03-29T03:00:00", QStringLiteral("2026-03-29 01:00:00")},        // after it
        {"2026-10-25T03:30:00", QStringLiteral("2026-10-25 02:30:00")},   // after the fall back
        {"2026-01-01 00:00:00.5", QStringLiteral("2025-12-31 23:00:00")}, // blank separator
        {"2026-03-29T02:30:00", std::nullopt}, // skipped by the clock change
        {"2026-02-30T10:00:00", std::nullopt},
        {"2026-01-15T09:15", std::nullopt},
        {"2026-01-15T09:15:42+01:00", std::nullopt},
        {"2026-01-15T09:15:42.1234567", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local);
        EXPECT_EQ(local_time::to_server_time(QString::fromLatin1(c.local)), c.server);
    }
}

TEST(LocalTimeTest, FractionsReadToTheMicrosecond)
{
    const auto us = [](const char* text) {
        return local_time::to_epoch_us(QString::fromLatin1(text)).value_or(-1);
    };
    EXPECT_EQ(us("2026-01-15 09:15:42.5") - us("2026-01-15 09:15:42"), 500000);
    EXPECT_EQ(us("2026-01-15 09:15:42.000001") - us("2026-01-15T09:15:42"), 1);
    EXPECT_EQ(local_time::to_datetime(QStringLiteral("2026-01-15 09:15:42.123999")),
              StoreFixture::local(2026, 1, 15, 9, 15, 42, 123));
    EXPECT_EQ(local_time::to_store_text(StoreFixture::local(2026, 1, 5, 7, 3, 9, 7)),
              QStringLiteral("2026-01-05 07:03:09.007000"));
}

// Durations are elapsed time, so a day with a clock change counts what
// really passed: an hour less in spring, an hour more in autumn.
TEST(LocalTimeTest, DurationsAcrossDaylightSavingChangesAreElapsedTime)
{
    QTemporaryDir dir;
    struct Case {
        QDate day;
        qint64 expected;
    };
    for (const Case& c : {Case{QDate(2026, 3, 29), 3600}, Case{QDate(2026, 10, 25), 3 * 3600}}) {
        agent_clock::ManualClock clock(QDateTime(c.day, QTime(1, 30), Qt::LocalTime));
        OfflineDatabase db(dir.filePath(c.day.toString(Qt::ISODate) + QStringLiteral(".db")));
        db.add_entry(QStringLiteral("start"), QStringLiteral("local_1"), {});
        clock.set(QDateTime(c.day, QTime(3, 30), Qt::LocalTime));
        db.add_entry(QStringLiteral("stop"), QStringLiteral("local_1"), {});
        EXPECT_EQ(db.get_today_duration(), c.expected) << c.day.toString(Qt::ISODate).toStdString();
    }
}

// A session from 02:50 summer time to 02:05 winter time: its stop reads
// earlier than its start, yet 15 minutes passed; and a session inside the
// repeated hour counts at the offset it was written with.
TEST(LocalTimeTest, TodaysTotalInTheHourThatRepeats)
{
    QTemporaryDir dir;
    const auto utc = [](int hour, int minute) {
        return QDateTime(QDate(2026, 10, 25), QTime(hour, minute), Qt::UTC).toLocalTime();
    };
    agent_clock::ManualClock clock(utc(0, 50)); // 02:50 CEST
    OfflineDatabase db(dir.filePath(QStringLiteral("store.db")));
    db.add_entry(QStringLiteral("start"), QStringLiteral("local_1"), {});
    clock.set(utc(1, 5)); // 02:05 CET
    db.add_entry(QStringLiteral("stop"), QStringLiteral("local_1"), {});
    clock.set(utc(2, 30));
    EXPECT_EQ(db.get_today_duration(), 15 * 60);

    clock.set(utc(0, 10)); // 02:10 CEST, then 02:11 CEST
    db.add_entry(QStringLiteral("start"), QStringLiteral("local_2"), {});
    clock.set(utc(0, 11));
    db.add_entry(QStringLiteral("stop"), QStringLiteral("local_2"), {});
    clock.set(utc(2, 30));
    EXPECT_EQ(db.get_today_duration(), 16 * 60);
}

} // namespace

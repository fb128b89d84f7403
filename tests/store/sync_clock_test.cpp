// Replayed times when the clocks disagree: the server's clock runs apart from
// the agent's, or a daylight-saving change repeats the hour of a session.
// The program runs in Europe/Berlin.
#include "store_test_support.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>

namespace {

class SyncClockTest : public SyncFixture, public ::testing::Test {
protected:
    // Queues a session of `seconds` from `start` (agent clock), the clock at
    // each moment as the tracking session would have it.
    void queue_session(const QString& local_id, const QDateTime& start, int seconds)
    {
        clock.set(start);
        queue_start(local_id, start, task, project);
        clock.set(start.addSecs(seconds));
        queue_stop(local_id, start.addSecs(seconds));
    }
};

// The server learns nothing of the agent's clock: the replay must send its
// times by the server's own, or entries land in its future or too early.
TEST_F(SyncClockTest, ReplayedTimesFollowTheServersClock)
{
    struct Case {
        qint64 server_ahead_s;
        const char* start;
        const char* end;
    };
    const QDateTime start = local(QDate(2026, 1, 15), 9, 0); // 08:00:00 UTC by the agent
    for (const Case& c : {Case{-600, "2026-01-15 07:50:00", "2026-01-15 07:50:35"},
                          Case{600, "2026-01-15 08:10:00", "2026-01-15 08:10:35"}}) {
        SCOPED_TRACE(c.server_ahead_s);
        server.set_clock_offset(c.server_ahead_s);
        const QString id = QStringLiteral("local_%1").arg(c.server_ahead_s);
        queue_session(id, start, 35);
        clock.set(start.addSecs(300));
        ASSERT_TRUE(api->authenticate()); // any answer tells the server's clock
        const qint64 before = server.entries().size();
        EXPECT_EQ(worker->sync_entries(), 2);
        ASSERT_EQ(server.entries().size(), before + 1);
        const FakeEntry entry = server.entries().last();
        EXPECT_EQ(entry.start_time, QString::fromLatin1(c.start));
        EXPECT_EQ(entry.end_time, QString::fromLatin1(c.end));
    }
}

// 02:10 to 02:11 in the first of the two 02:00 hours of the autumn change,
// replayed after the change, is 00:10 UTC, not the second pass's 01:10.
TEST_F(SyncClockTest, SessionInTheRepeatedHourReplaysAtItsOwnOffset)
{
    const QDateTime start = QDateTime(QDate(2026, 10, 25), QTime(0, 10), Qt::UTC).toLocalTime();
    ASSERT_EQ(start.time(), QTime(2, 10)); // summer time still
    queue_session(QStringLiteral("local_1"), start, 60);
    clock.set(QDateTime(QDate(2026, 10, 25), QTime(3, 30), Qt::LocalTime));
    EXPECT_EQ(worker->sync_entries(), 2);
    ASSERT_EQ(server.entries().size(), 1);
    EXPECT_EQ(server.entries()[0].start_time, QStringLiteral("2026-10-25 00:10:00"));
    EXPECT_EQ(server.entries()[0].end_time, QStringLiteral("2026-10-25 00:11:00"));
}

} // namespace

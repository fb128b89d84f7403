// Deliveries that repeat work the server already did, because an answer was
// lost: the server recognises them by local_entry_id and image_sha256 and
// answers the first record, and the worker records that record's id.
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <string>
#include <vector>

namespace {

class SyncRepeatsTest : public SyncFixture, public ::testing::Test {};

// A live start that the server handled after the client had given up on it,
// and a direct upload cut short by the agent being killed: the queue still
// holds both, unsynced.
TEST_F(SyncRepeatsTest, ReplayOfWorkTheServerAlreadyHasGivesItsIds)
{
    const QDate day(2026, 1, 15);
    FakeEntry handled;
    handled.user_id = uid;
    handled.task_id = task;
    handled.start_time = QStringLiteral("2026-01-15 08:00:00");
    handled.local_entry_id = QStringLiteral("local_1768464000");
    const qint64 entry = server.add_entry(handled);
    FakeScreenshot uploaded;
    uploaded.user_id = uid;
    uploaded.entry_id = entry;
    uploaded.image = QString::fromLatin1(QByteArray("jpeg").toBase64());
    uploaded.image_sha256 =
        QString::fromLatin1(QCryptographicHash::hash("jpeg", QCryptographicHash::Sha256).toHex());
    const qint64 shot_id = server.add_screenshot(uploaded);

    const qint64 start = queue_start(handled.local_entry_id, local(day, 9, 0), task);
    const qint64 shot = queue_shot(handled.local_entry_id);
    worker->run_pass();

    EXPECT_EQ(entry_state(start), (RowState{true, entry, 0}));
    EXPECT_TRUE(shot_state(shot).synced);
    EXPECT_EQ(shot_state(shot).server_id, shot_id);
    EXPECT_EQ(server.entries().size(), 1);
    EXPECT_EQ(server.screenshots().size(), 1);
    EXPECT_EQ(
        server.requests_to(start_path).value(0).params.value(QStringLiteral("local_entry_id")),
        QJsonValue(handled.local_entry_id));
}

// A replayed start whose answer is lost twice leaves its entry open on the
// server, unknown to the worker; the next session's replayed start closes it
// there. Its own stop, once the repeat names the entry, ends it at its
// recorded end: the server does not keep the gap between the sessions.
TEST_F(SyncRepeatsTest, AnEntryClosedByTheNextSessionEndsAtItsOwnStop)
{
    const QDate day(2026, 1, 15);
    const qint64 first_start = queue_start(QStringLiteral("local_a"), local(day, 9, 0), task);
    const qint64 first_stop = queue_stop(QStringLiteral("local_a"), local(day, 9, 30));
    queue_start(QStringLiteral("local_b"), local(day, 11, 0), task);
    queue_stop(QStringLiteral("local_b"), local(day, 12, 0));
    server.inject(start_path, FakeFault::close_after_handling().repeat(2));
    clock.set(local(day, 13, 0));

    worker->run_pass();
    ASSERT_EQ(server.entries().size(), 2);
    EXPECT_FALSE(entry_state(first_stop).synced);
    worker->run_pass();

    EXPECT_TRUE(entry_state(first_start).synced);
    EXPECT_TRUE(entry_state(first_stop).synced);
    std::vector<std::string> spans;
    for (const FakeEntry& e : server.entries()) {
        const QString span =
            e.local_entry_id + QLatin1Char(' ') + e.start_time + QLatin1Char(' ') + e.end_time;
        spans.push_back(span.toStdString());
    }
    EXPECT_EQ(spans, (std::vector<std::string>{"local_a 2026-01-15 08:00:00 2026-01-15 08:30:00",
                                               "local_b 2026-01-15 10:00:00 2026-01-15 11:00:00"}));
}

} // namespace

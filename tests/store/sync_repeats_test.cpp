// Deliveries that repeat work the server already did, because an answer was
// lost: the server recognises them by local_entry_id and image_sha256 and
// answers the first record, and the worker records that record's id.
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>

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

} // namespace

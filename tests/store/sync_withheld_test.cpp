// The worker's delivery of screenshot records without an image: the interval
// is covered without its picture, and a module that wants an image with
// every record gets nothing for it, once told, never again asked.
#include "store_test_support.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <QJsonObject>

namespace {

class SyncWithheldTest : public SyncFixture, public ::testing::Test {
protected:
    // A start row of `local_id` that the server already knows.
    void synced_session(const QString& local_id)
    {
        FakeEntry entry;
        entry.user_id = uid;
        entry.start_time = QStringLiteral("2026-01-15 07:00:00");
        db->add_entry(QStringLiteral("start"), local_id, {}, uid, true, server.add_entry(entry));
    }
    qint64 queue_withheld(const QString& local_id, const char* why)
    {
        return db->add_screenshot(
            local_id, QByteArray(),
            QJsonObject{{QStringLiteral("captured_at"), QStringLiteral("2026-01-15T08:00:00")},
                        {QStringLiteral("withheld"), QString::fromUtf8(why)}},
            uid);
    }
};

TEST_F(SyncWithheldTest, RecordGoesWithoutAnImageAndSaysWhy)
{
    synced_session(QStringLiteral("local_1"));
    for (const char* why : {"excluded", "private", "user"}) {
        queue_withheld(QStringLiteral("local_1"), why);
    }
    EXPECT_EQ(worker->sync_screenshots(), 3);

    const QList<FakeRequest> sent = server.requests_to(upload_path);
    ASSERT_EQ(sent.size(), 3);
    for (const FakeRequest& request : sent) {
        EXPECT_FALSE(request.params.contains(QStringLiteral("image_data")));
        EXPECT_FALSE(request.params.contains(QStringLiteral("image_sha256")));
    }
    const QList<FakeScreenshot> shots = server.screenshots();
    ASSERT_EQ(shots.size(), 3);
    EXPECT_EQ(shots[0].withheld, QStringLiteral("excluded"));
    EXPECT_EQ(shots[1].withheld, QStringLiteral("private"));
    EXPECT_EQ(shots[2].withheld, QStringLiteral("user"));
    EXPECT_TRUE(shots[0].image.isEmpty());
}

TEST_F(SyncWithheldTest, AModuleThatRefusesRecordsWithoutAnImageIsToldOnceAndNotAskedAgain)
{
    server.set_withheld_records(false);
    synced_session(QStringLiteral("local_1"));
    const qint64 first = queue_withheld(QStringLiteral("local_1"), "excluded");
    const qint64 second = queue_withheld(QStringLiteral("local_1"), "user");
    LogCapture log;
    worker->sync_screenshots();
    worker->sync_screenshots();

    EXPECT_EQ(requests_to(upload_path), 2) << "each record asked once";
    EXPECT_TRUE(shot_state(first).synced);
    EXPECT_TRUE(shot_state(second).synced);
    EXPECT_TRUE(server.screenshots().isEmpty());
    int told = 0;
    for (const QString& line : log.messages(QtWarningMsg)) {
        told +=
            line.startsWith(QStringLiteral("The server does not take screenshot records")) ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
}

TEST_F(SyncWithheldTest, AnUnansweredRecordStaysForTheNextPass)
{
    synced_session(QStringLiteral("local_1"));
    const qint64 shot = queue_withheld(QStringLiteral("local_1"), "private");
    server.inject(upload_path, FakeFault::drop());
    worker->sync_screenshots();
    EXPECT_FALSE(shot_state(shot).synced);
    EXPECT_EQ(shot_state(shot).retries, 1);
    EXPECT_TRUE(server.screenshots().isEmpty());
}

} // namespace

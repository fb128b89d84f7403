// The worker's screenshot uploads: resolving the session's server entry, the
// server's screenshot id and its fallback query, and the race with a direct
// upload by the screenshot tick.
#include "store_test_support.h"
#include "sync_test_support.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QSet>
#include <QSignalSpy>
#include <thread>

namespace {

class SyncScreenshotsTest : public SyncFixture, public ::testing::Test {
protected:
    // A server entry that a start row of `local_id` already knows.
    qint64 synced_session(const QString& local_id)
    {
        FakeEntry entry;
        entry.user_id = uid;
        entry.start_time = QStringLiteral("2026-01-15 07:00:00");
        const qint64 id = server.add_entry(entry);
        db->add_entry(QStringLiteral("start"), local_id, {}, uid, true, id);
        return id;
    }
};

TEST_F(SyncScreenshotsTest, ScreenshotWaitsUntilItsStartHasAServerId)
{
    const QDate day(2026, 1, 15);
    const qint64 start = queue_start(QStringLiteral("local_1"), local(day, 9, 0), task);
    const qint64 shot = queue_shot(QStringLiteral("local_1"));
    server.inject(start_path, FakeFault::odoo_error()); // one copy per pass

    worker->run_pass();
    EXPECT_EQ(requests_to(upload_path), 0);
    EXPECT_EQ(shot_state(shot), RowState{}); // skipped silently, no retry
    EXPECT_FALSE(entry_state(start).synced);

    worker->run_pass();
    ASSERT_EQ(requests_to(upload_path), 1);
    const QJsonObject params = server.requests_to(upload_path)[0].params;
    EXPECT_EQ(params.value(QStringLiteral("entry_id")), QJsonValue(entry_state(start).server_id));
    EXPECT_EQ(params.value(QStringLiteral("image_data")), QJsonValue(QStringLiteral("anBlZw==")));
    EXPECT_EQ(params.value(QStringLiteral("metadata")),
              QJsonValue(QJsonObject{{QStringLiteral("active_window"), QStringLiteral("Editor")}}));
    EXPECT_TRUE(shot_state(shot).synced);
}

TEST_F(SyncScreenshotsTest, RowsWithoutAResolvableEntryAreSkippedEveryPass)
{
    const qint64 adopted = queue_shot(std::nullopt); // session taken over from the server
    const qint64 unknown = queue_shot(QStringLiteral("local_77")); // no start row
    const qint64 junk = queue_shot(QStringLiteral("abc"));
    const qint64 foreign = queue_shot(QStringLiteral("local_1"), uid + 5);
    synced_session(QStringLiteral("local_1"));
    FakeEntry entry;
    entry.user_id = uid;
    entry.start_time = QStringLiteral("2026-01-15 07:00:00");
    const qint64 server_entry = server.add_entry(entry);
    // A numeric local entry id is the server entry id itself.
    const qint64 numeric = queue_shot(QString::number(server_entry));

    for (int pass = 0; pass < 2; ++pass) {
        worker->run_pass();
    }
    for (qint64 id : {adopted, unknown, junk, foreign}) {
        EXPECT_EQ(shot_state(id), RowState{}) << id;
    }
    EXPECT_TRUE(shot_state(numeric).synced);
    ASSERT_EQ(requests_to(upload_path), 1);
    EXPECT_EQ(server.requests_to(upload_path)[0].params.value(QStringLiteral("entry_id")),
              QJsonValue(server_entry));
}

// While the client knows no user (the batch then takes every user's rows),
// a screenshot that carries another user's id is still never uploaded.
TEST_F(SyncScreenshotsTest, WithoutAKnownUserShotsOfAUserAreNotUploaded)
{
    synced_session(QStringLiteral("local_1"));
    const qint64 foreign = queue_shot(QStringLiteral("local_1"), uid + 5);
    const qint64 nobody =
        db->add_screenshot(QStringLiteral("local_1"), QByteArray("jpeg"), {}, std::nullopt);
    api->uid.reset();

    EXPECT_EQ(worker->sync_screenshots(), 1);
    EXPECT_TRUE(shot_state(nobody).synced);
    EXPECT_EQ(shot_state(foreign), RowState{});
    EXPECT_EQ(requests_to(upload_path), 1);
}

struct IdCase {
    const char* name;
    ScreenshotIdMember member;
    bool fallback_finds_none;
    int fallback_requests;
    bool id_stored;
    const char* line; // one of the worker's lines that must appear
};

class ScreenshotIdTest : public SyncFixture, public ::testing::TestWithParam<IdCase> {};

TEST_P(ScreenshotIdTest, ServerIdComesFromTheAnswerOrTheFallbackQuery)
{
    const IdCase& c = GetParam();
    server.set_screenshot_id_member(c.member);
    FakeEntry entry;
    entry.user_id = uid;
    entry.start_time = QStringLiteral("2026-01-15 07:00:00");
    const qint64 server_entry = server.add_entry(entry);
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_1"), {}, uid, true, server_entry);
    const qint64 shot = queue_shot(QStringLiteral("local_1"));
    if (c.fallback_finds_none) {
        server.inject(fallback_path,
                      FakeFault::raw(R"({"jsonrpc": "2.0", "id": null, "result": []})"));
    }
    LogCapture log;

    EXPECT_EQ(worker->sync_screenshots(), 1);

    ASSERT_EQ(server.screenshots().size(), 1);
    const qint64 server_shot = server.screenshots()[0].id;
    EXPECT_EQ(shot_state(shot), (RowState{true, c.id_stored ? server_shot : 0, 0}));
    ASSERT_EQ(requests_to(fallback_path), c.fallback_requests);
    if (c.fallback_requests) {
        const QJsonObject params = server.requests_to(fallback_path)[0].params;
        EXPECT_EQ(
            params,
            (QJsonObject{
                {QStringLiteral("model"), QStringLiteral("time.tracking.screenshot")},
                {QStringLiteral("method"), QStringLiteral("search_read")},
                {QStringLiteral("args"),
                 QJsonArray{QJsonValue(QJsonArray{QJsonValue(
                     QJsonArray{QStringLiteral("entry_id"), QStringLiteral("="), server_entry})})}},
                {QStringLiteral("kwargs"),
                 QJsonObject{{QStringLiteral("fields"), QJsonArray{QStringLiteral("id")}},
                             {QStringLiteral("limit"), 1},
                             {QStringLiteral("order"), QStringLiteral("create_date desc")}}}}));
    }
    bool found = false;
    for (const LogCapture::Line& line : log.lines()) {
        found = found || line.message == QString::fromLatin1(c.line).arg(shot).arg(server_shot);
    }
    EXPECT_TRUE(found) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ScreenshotIdTest,
    ::testing::Values(
        IdCase{"ScreenshotId", ScreenshotIdMember::ScreenshotId, false, 0, true,
               "Marked screenshot %1 as synced (Server ID: %2)"},
        IdCase{"IdOnly", ScreenshotIdMember::Id, false, 0, true,
               "Marked screenshot %1 as synced (Server ID: %2)"},
        IdCase{"NoIdFallbackFinds", ScreenshotIdMember::None, false, 1, true,
               "Fallback retrieved Server ID: %2"},
        IdCase{"NoIdAnywhere", ScreenshotIdMember::None, true, 1, false,
               "CRITICAL: Could not determine Server ID for screenshot %1. Deletion will fail."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncScreenshotsTest, RefusedUploadStaysPendingWithARetryAndItsAnswerLogged)
{
    FakeEntry entry;
    entry.user_id = uid + 1; // not this user's entry: the server refuses
    entry.start_time = QStringLiteral("2026-01-15 07:00:00");
    const qint64 theirs = server.add_entry(entry);
    const qint64 shot = queue_shot(QString::number(theirs));
    LogCapture log;
    EXPECT_EQ(worker->sync_screenshots(), 0);
    EXPECT_EQ(shot_state(shot), (RowState{false, 0, 1}));
    EXPECT_TRUE(log.contains(
        QtInfoMsg,
        QStringLiteral(R"(*** UPLOAD RESPONSE ***: {"error":"Entry not found","success":false})")));
}

TEST_F(SyncScreenshotsTest, RowClaimedByADirectUploadIsLeftToIt)
{
    synced_session(QStringLiteral("local_1"));
    const qint64 direct =
        db->add_screenshot_for_upload(QStringLiteral("local_1"), QByteArray("jpeg"), {}, uid);
    EXPECT_EQ(worker->sync_screenshots(), 0);
    EXPECT_EQ(requests_to(upload_path), 0);
    EXPECT_EQ(shot_state(direct), RowState{}); // no retry counted either
    // The direct upload failed and let go: the worker takes the row over.
    db->release_upload(direct);
    EXPECT_EQ(worker->sync_screenshots(), 1);
    EXPECT_TRUE(shot_state(direct).synced);
}

// The screenshot tick queues and uploads directly while the worker runs
// passes of its own: every screenshot reaches the server exactly once.
TEST_F(SyncScreenshotsTest, DirectUploadsAndTheWorkerNeverUploadTheSameRowTwice)
{
    const qint64 server_entry = synced_session(QStringLiteral("local_1"));
    constexpr int shots = 40;
    std::atomic<bool> done{false};
    std::thread tick([&] {
        for (int i = 0; i < shots; ++i) {
            const QByteArray jpeg = QByteArray("shot-") + QByteArray::number(i);
            const qint64 row =
                db->add_screenshot_for_upload(QStringLiteral("local_1"), jpeg, {}, uid);
            // Every third direct upload "fails" and leaves the row to the worker.
            if (i % 3 != 0) {
                const std::optional<QJsonObject> answer =
                    api->upload_screenshot(server_entry, QString::fromLatin1(jpeg.toBase64()), {});
                if (answer && answer->value(QStringLiteral("success")).toBool()) {
                    db->mark_screenshot_synced(row);
                }
            }
            db->release_upload(row);
        }
        done = true;
    });
    while (!done) {
        worker->sync_screenshots();
    }
    tick.join();
    while (worker->sync_screenshots() > 0) {
    }

    EXPECT_TRUE(db->get_pending_screenshots(100).isEmpty());
    const QList<FakeScreenshot> uploaded = server.screenshots();
    QSet<QString> images;
    for (const FakeScreenshot& s : uploaded) {
        images.insert(s.image);
    }
    EXPECT_EQ(uploaded.size(), shots);
    EXPECT_EQ(images.size(), shots);
}

TEST_F(SyncScreenshotsTest, ThreadPassesUntilStopAndDeliversThroughQueuedSignals)
{
    // Passes follow each other after the process-wide pause; short here, so
    // that the second pass comes without waiting the product's 5 s.
    EXPECT_EQ(SyncWorker::pause(), SyncWorker::default_pause);
    SyncWorker::set_pause(std::chrono::milliseconds(10));
    struct RestorePause {
        ~RestorePause() { SyncWorker::set_pause(SyncWorker::default_pause); }
    } restore;
    synced_session(QStringLiteral("local_1"));
    queue_shot(QStringLiteral("local_1"));
    QSignalSpy completed(worker.get(), &SyncWorker::sync_completed);
    QSignalSpy passes(worker.get(), &SyncWorker::pass_finished);
    worker->start();
    ASSERT_TRUE(completed.wait(30000));
    EXPECT_EQ(completed[0], (QList<QVariant>{0, 1}));
    // A row queued after a pass goes in a later one.
    if (passes.isEmpty()) {
        ASSERT_TRUE(passes.wait(30000));
    }
    queue_shot(QStringLiteral("local_1"));
    ASSERT_TRUE(completed.wait(30000));
    EXPECT_EQ(completed[1], (QList<QVariant>{0, 1}));
    worker->stop();
    ASSERT_TRUE(worker->wait(30000));
    EXPECT_FALSE(worker->running);
    EXPECT_TRUE(db->get_pending_screenshots().isEmpty());
}

} // namespace

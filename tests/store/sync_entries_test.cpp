// The worker's pass and its replay of queued starts and stops, against the
// fake Odoo server over HTTP.
#include "store_test_support.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace {

class SyncEntriesTest : public SyncFixture, public ::testing::Test {};

TEST_F(SyncEntriesTest, OfflinePassMakesOnlyTheProbeAndLeavesTheStoreAlone)
{
    const qint64 start = queue_start(QStringLiteral("local_1"), local(QDate(2026, 1, 15), 9, 0));
    const qint64 shot = queue_shot(QStringLiteral("local_1"));
    server.inject(probe_path, FakeFault::http_status(502).repeat(-1));
    QSignalSpy completed(worker.get(), &SyncWorker::sync_completed);
    QSignalSpy failed(worker.get(), &SyncWorker::sync_failed);

    worker->run_pass();
    worker->run_pass();

    EXPECT_FALSE(api->is_online);
    const QList<FakeRequest> sent = server.requests();
    ASSERT_EQ(sent.size(), 2);
    for (const FakeRequest& r : sent) {
        EXPECT_EQ(r.path, probe_path);
    }
    EXPECT_EQ(entry_state(start), RowState{});
    EXPECT_EQ(shot_state(shot), RowState{});
    EXPECT_EQ(completed.size(), 0);
    EXPECT_EQ(failed.size(), 0);
}

// The window shows "sending" only for a pass that has rows to send.
TEST_F(SyncEntriesTest, OnlyAPassWithRowsToSendTellsOfADelivery)
{
    QSignalSpy delivering(worker.get(), &SyncWorker::delivery_started);

    worker->run_pass();
    EXPECT_EQ(delivering.size(), 0);

    queue_start(QStringLiteral("local_1"), local(QDate(2026, 1, 15), 9, 0), task, project);
    queue_shot(QStringLiteral("local_1"));
    worker->run_pass();
    EXPECT_EQ(delivering.size(), 1);
    EXPECT_EQ(server.entries().size(), 1);

    worker->run_pass();
    EXPECT_EQ(delivering.size(), 1);
}

struct ReplayCase {
    const char* name;
    QDate day;
    int start_hour, start_minute, stop_hour, stop_minute;
    const char* server_start; // UTC
    const char* server_end;
};

class OfflineSessionReplayTest : public SyncFixture, public ::testing::TestWithParam<ReplayCase> {};

// A session recorded offline reaches the server at the times it happened,
// whatever the local offset did meanwhile.
TEST_P(OfflineSessionReplayTest, OnePassOpensAndClosesTheEntryAtTheRecordedTimes)
{
    const ReplayCase& c = GetParam();
    const QString id = QStringLiteral("local_1000");
    const qint64 start = queue_start(id, local(c.day, c.start_hour, c.start_minute), task, project);
    const qint64 stop = queue_stop(id, local(c.day, c.stop_hour, c.stop_minute), 75);
    const qint64 shot = queue_shot(id);
    clock.set(local(c.day, 12, 0)); // back online at noon
    QSignalSpy completed(worker.get(), &SyncWorker::sync_completed);
    LogCapture log;

    worker->run_pass();

    const QList<FakeEntry> entries = server.entries();
    ASSERT_EQ(entries.size(), 1);
    const FakeEntry& e = entries[0];
    EXPECT_EQ(e.start_time, QString::fromLatin1(c.server_start));
    EXPECT_EQ(e.end_time, QString::fromLatin1(c.server_end));
    EXPECT_EQ(e.task_id, task);
    EXPECT_EQ(e.project_id, project);
    EXPECT_EQ(e.productivity, 75);
    EXPECT_EQ(entry_state(start), (RowState{true, e.id, 0}));
    EXPECT_EQ(entry_state(stop), (RowState{true, 0, 0}));
    ASSERT_EQ(server.screenshots().size(), 1);
    EXPECT_EQ(server.screenshots()[0].entry_id, e.id);
    EXPECT_EQ(shot_state(shot), (RowState{true, server.screenshots()[0].id, 0}));
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed[0], (QList<QVariant>{2, 1}));
    EXPECT_TRUE(
        log.contains(QtInfoMsg, QStringLiteral("Sync completed: 2 entries, 1 screenshots")));
}

INSTANTIATE_TEST_SUITE_P(
    Days, OfflineSessionReplayTest,
    ::testing::Values(ReplayCase{"OrdinaryWinterDay", QDate(2026, 1, 15), 9, 0, 11, 0,
                                 "2026-01-15 08:00:00", "2026-01-15 10:00:00"},
                      ReplayCase{"ClocksGoForward", QDate(2026, 3, 29), 1, 0, 4, 0,
                                 "2026-03-29 00:00:00", "2026-03-29 02:00:00"},
                      // 01:00 summer time to 03:00 winter time: three hours passed.
                      ReplayCase{"ClocksGoBack", QDate(2026, 10, 25), 1, 0, 3, 0,
                                 "2026-10-24 23:00:00", "2026-10-25 02:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncEntriesTest, ReplaySendsRecordedTimesAndTheServerMayIgnoreThem)
{
    server.set_accepts_time_params(false);
    const QDate day(2026, 1, 15);
    const qint64 start = queue_start(QStringLiteral("local_1"), local(day, 9, 0), task, project);
    const qint64 stop = queue_stop(QStringLiteral("local_1"), local(day, 11, 0), 10);
    clock.set(local(day, 12, 0));

    EXPECT_EQ(worker->sync_entries(), 2);

    const QJsonObject start_params = server.requests_to(start_path).value(0).params;
    EXPECT_EQ(start_params.value(QStringLiteral("start_time")),
              QJsonValue(QStringLiteral("2026-01-15 08:00:00")));
    EXPECT_EQ(start_params.value(QStringLiteral("task_id")), QJsonValue(task));
    EXPECT_EQ(start_params.value(QStringLiteral("project_id")), QJsonValue(project));
    const QJsonObject stop_params = server.requests_to(stop_path).value(0).params;
    EXPECT_EQ(stop_params.value(QStringLiteral("end_time")),
              QJsonValue(QStringLiteral("2026-01-15 10:00:00")));
    EXPECT_EQ(stop_params.value(QStringLiteral("productivity")), QJsonValue(10));
    // This server dropped them: the entry spans the replay, as before.
    ASSERT_EQ(server.entries().size(), 1);
    EXPECT_EQ(server.entries()[0].start_time, QStringLiteral("2026-01-15 11:00:00"));
    EXPECT_EQ(server.entries()[0].end_time, QStringLiteral("2026-01-15 11:00:00"));
    EXPECT_TRUE(entry_state(start).synced);
    EXPECT_TRUE(entry_state(stop).synced);
}

TEST_F(SyncEntriesTest, RecordWithoutReadableTimestampReplaysWithoutItAndSaysSo)
{
    for (const QJsonValue& stamp :
         {QJsonValue(), QJsonValue(QStringLiteral("yesterday")), QJsonValue(42)}) {
        server.clear_requests();
        QJsonObject record{{QStringLiteral("task_id"), task}};
        if (!stamp.isNull()) {
            record[QStringLiteral("timestamp")] = stamp;
        }
        const qint64 row =
            db->add_entry(QStringLiteral("start"), QStringLiteral("local_2"), record, uid);
        LogCapture log;
        EXPECT_EQ(worker->sync_entries(), 1);
        const QJsonObject params = server.requests_to(start_path).value(0).params;
        EXPECT_FALSE(params.contains(QStringLiteral("start_time")));
        EXPECT_EQ(params.value(QStringLiteral("task_id")), QJsonValue(task));
        EXPECT_TRUE(entry_state(row).synced);
        EXPECT_EQ(log.messages(QtWarningMsg),
                  QStringList{QStringLiteral("Entry %1 has no readable timestamp; replaying it "
                                             "without its recorded time")
                                  .arg(row)});
    }
}

TEST_F(SyncEntriesTest, StopWhoseStartIsPendingWaitsForIt)
{
    const QDate day(2026, 1, 15);
    const qint64 start = queue_start(QStringLiteral("local_1"), local(day, 9, 0), task);
    const qint64 stop = queue_stop(QStringLiteral("local_1"), local(day, 10, 0));
    server.inject(start_path, FakeFault::odoo_error()); // one copy per pass
    LogCapture log;

    EXPECT_EQ(worker->sync_entries(), 0);
    EXPECT_EQ(entry_state(start), (RowState{false, 0, 1}));
    EXPECT_EQ(entry_state(stop), (RowState{false, 0, 0})); // waits; no retry counted
    EXPECT_EQ(requests_to(stop_path), 0);
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());

    // Next pass the start gets through, and its stop closes the entry.
    EXPECT_EQ(worker->sync_entries(), 2);
    ASSERT_EQ(server.entries().size(), 1);
    EXPECT_EQ(server.entries()[0].end_time, QStringLiteral("2026-01-15 09:00:00"));
    EXPECT_EQ(entry_state(stop), (RowState{true, 0, 0}));
}

TEST_F(SyncEntriesTest, OnlyAStopWithNoServerIdAnywhereIsAnOrphan)
{
    const QDate day(2026, 1, 15);
    // No start row at all.
    const qint64 lone = queue_stop(QStringLiteral("local_1"), local(day, 9, 0));
    // A start that reached the server without an id.
    const qint64 idless_start =
        db->add_entry(QStringLiteral("start"), QStringLiteral("local_2"), {}, uid, true);
    const qint64 idless_stop = queue_stop(QStringLiteral("local_2"), local(day, 9, 30));
    QSignalSpy completed(worker.get(), &SyncWorker::sync_completed);
    LogCapture log;

    worker->run_pass();

    EXPECT_EQ(requests_to(stop_path), 0);
    EXPECT_EQ(entry_state(lone), (RowState{true, 0, 0}));
    EXPECT_EQ(entry_state(idless_stop), (RowState{true, 0, 0}));
    EXPECT_TRUE(entry_state(idless_start).synced);
    EXPECT_EQ(
        log.messages(QtWarningMsg),
        (QStringList{
            QStringLiteral("Skipping orphan stop entry %1 (no server_id)").arg(lone),
            QStringLiteral("Skipping orphan stop entry %1 (no server_id)").arg(idless_stop)}));
    EXPECT_EQ(completed.size(), 0); // orphans are not deliveries
}

TEST_F(SyncEntriesTest, StopUsesItsOwnServerIdOrItsStartRows)
{
    const QDate day(2026, 1, 15);
    clock.set(local(day, 8, 0));
    FakeEntry running;
    running.user_id = uid;
    running.start_time = QStringLiteral("2026-01-15 07:00:00");
    const qint64 live = server.add_entry(running);
    const qint64 own = queue_stop(QStringLiteral("local_1"), local(day, 9, 0), 20, live);

    FakeEntry second = running;
    second.start_time = QStringLiteral("2026-01-15 09:30:00");
    const qint64 live2 = server.add_entry(second);
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_2"), {}, uid, true, live2);
    const qint64 via_start = queue_stop(QStringLiteral("local_2"), local(day, 11, 0), 30);

    EXPECT_EQ(worker->sync_entries(), 2);
    EXPECT_EQ(server.entry(live)->end_time, QStringLiteral("2026-01-15 08:00:00"));
    EXPECT_EQ(server.entry(live)->productivity, 20);
    EXPECT_EQ(server.entry(live2)->end_time, QStringLiteral("2026-01-15 10:00:00"));
    EXPECT_TRUE(entry_state(own).synced);
    EXPECT_TRUE(entry_state(via_start).synced);
}

TEST_F(SyncEntriesTest, RefusedOrUnansweredReplaysStayPendingWithARetry)
{
    const QDate day(2026, 1, 15);
    FakeEntry running;
    running.user_id = uid;
    running.start_time = QStringLiteral("2026-01-15 10:00:00");
    const qint64 live = server.add_entry(running);
    // Ends (08:00 UTC) before the entry began: refused while the entry runs on.
    const qint64 refused_stop = queue_stop(QStringLiteral("local_1"), local(day, 9, 0), 0, live);
    const qint64 failed_start = queue_start(QStringLiteral("local_2"), local(day, 9, 5), task);
    const qint64 broken =
        db->add_entry(QStringLiteral("start"), QStringLiteral("local_3"), {}, uid);
    {
        RawDb raw(db->path());
        raw.exec(
            QStringLiteral("UPDATE queued_entries SET data = '{oops' WHERE id = %1").arg(broken));
    }
    const qint64 unknown =
        db->add_entry(QStringLiteral("pause"), QStringLiteral("local_4"), {}, uid);
    server.inject(start_path, FakeFault::http_status(500).repeat(-1));
    LogCapture log;

    EXPECT_EQ(worker->sync_entries(), 0);
    EXPECT_EQ(entry_state(refused_stop), (RowState{false, live, 1}));
    EXPECT_EQ(entry_state(failed_start), (RowState{false, 0, 1}));
    EXPECT_EQ(entry_state(broken), (RowState{false, 0, 1}));
    EXPECT_EQ(entry_state(unknown), (RowState{false, 0, 1}));
    EXPECT_TRUE(
        log.contains(QtCriticalMsg,
                     QStringLiteral("Error syncing entry %1: unreadable entry data").arg(broken)));
    server.clear_faults();
    EXPECT_EQ(worker->sync_entries(), 1); // the start, now answered
    EXPECT_EQ(entry_state(refused_stop).retries, 2);
}

TEST_F(SyncEntriesTest, AnotherUsersRowsTakeNoPlaceInTheBatch)
{
    const QDate day(2026, 1, 15);
    QList<qint64> foreign;
    for (int i = 0; i < 12; ++i) {
        foreign.append(queue_start(QStringLiteral("local_%1").arg(i), local(day, 9, i), task,
                                   std::nullopt, uid + 100));
    }
    const qint64 mine = queue_start(QStringLiteral("local_mine"), local(day, 10, 0), task);
    const qint64 nobody =
        db->add_entry(QStringLiteral("start"), QStringLiteral("local_nobody"), {}, std::nullopt);
    const qint64 zero = db->add_entry(QStringLiteral("start"), QStringLiteral("local_zero"), {}, 0);

    EXPECT_EQ(worker->sync_entries(), 3);
    EXPECT_TRUE(entry_state(mine).synced);
    EXPECT_TRUE(entry_state(nobody).synced);
    EXPECT_TRUE(entry_state(zero).synced);
    for (qint64 id : foreign) {
        EXPECT_EQ(entry_state(id), RowState{});
    }
    EXPECT_EQ(requests_to(start_path), 3);
}

// While the client knows no user (the batch then takes every user's rows),
// rows that carry another user's id are still never sent for this session.
TEST_F(SyncEntriesTest, WithoutAKnownUserRowsOfAUserAreNotSent)
{
    const QDate day(2026, 1, 15);
    const qint64 foreign = queue_start(QStringLiteral("local_foreign"), local(day, 9, 0), task,
                                       std::nullopt, uid + 100);
    const qint64 foreign_stop =
        queue_stop(QStringLiteral("local_foreign_stop"), local(day, 9, 5), 50, 4242, uid + 100);
    const qint64 nobody =
        db->add_entry(QStringLiteral("start"), QStringLiteral("local_nobody"), {}, std::nullopt);
    api->uid.reset();

    EXPECT_EQ(worker->sync_entries(), 1);
    EXPECT_TRUE(entry_state(nobody).synced);
    EXPECT_EQ(entry_state(foreign), RowState{});
    EXPECT_EQ(entry_state(foreign_stop), (RowState{false, 4242, 0}));
    EXPECT_EQ(requests_to(start_path), 1);
    EXPECT_EQ(requests_to(stop_path), 0);
}

TEST_F(SyncEntriesTest, NothingDeliveredMeansNoSignal)
{
    QSignalSpy completed(worker.get(), &SyncWorker::sync_completed);
    QSignalSpy failed(worker.get(), &SyncWorker::sync_failed);
    worker->run_pass();
    EXPECT_EQ(completed.size(), 0);
    EXPECT_EQ(failed.size(), 0);
    EXPECT_EQ(requests_to(probe_path), 1);
    EXPECT_TRUE(api->is_online);
}

TEST_F(SyncEntriesTest, AStoreThatCannotBeReadFailsThePass)
{
    queue_start(QStringLiteral("local_1"), local(QDate(2026, 1, 15), 9, 0));
    {
        RawDb raw(db->path());
        raw.exec(QStringLiteral("DROP TABLE queued_entries"));
    }
    QSignalSpy completed(worker.get(), &SyncWorker::sync_completed);
    QSignalSpy failed(worker.get(), &SyncWorker::sync_failed);
    LogCapture log;
    worker->run_pass();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0][0].toString(), QStringLiteral("no such table: queued_entries"));
    EXPECT_TRUE(
        log.contains(QtCriticalMsg, QStringLiteral("Sync error: no such table: queued_entries")));
    EXPECT_EQ(completed.size(), 0);
    EXPECT_EQ(requests_to(upload_path), 0); // the screenshots of that pass are abandoned too
}

// The client sends no times of its own: only what the caller passes.
TEST_F(SyncEntriesTest, LiveStartsAndStopsSendNoTimes)
{
    clock.set(local(QDate(2026, 1, 15), 9, 0));
    const std::optional<QJsonObject> bare = api->start_tracking();
    ASSERT_TRUE(bare);
    EXPECT_EQ(server.requests_to(start_path).value(0).params, QJsonObject{});
    const qint64 id = bare->value(QStringLiteral("data"))
                          .toObject()
                          .value(QStringLiteral("entry_id"))
                          .toVariant()
                          .toLongLong();
    api->start_tracking(task, project);
    EXPECT_FALSE(
        server.requests_to(start_path).value(1).params.contains(QStringLiteral("start_time")));
    api->stop_tracking(id, 50);
    EXPECT_EQ(
        server.requests_to(stop_path).value(0).params,
        (QJsonObject{{QStringLiteral("entry_id"), id}, {QStringLiteral("productivity"), 50}}));
}

} // namespace

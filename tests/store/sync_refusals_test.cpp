// Rows the server refuses, rows that must wait, deliveries the store cannot
// record, and the retention purge; against the fake Odoo server over HTTP.
#include "store/local_time.h"
#include "store_test_support.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <QSettings>
#include <QSignalSpy>

namespace {

class SyncRefusalsTest : public SyncFixture, public ::testing::Test {
protected:
    const QDate day{2026, 1, 15};

    FakeEntry entry_of_user(const char* start, const char* end = "")
    {
        FakeEntry e;
        e.user_id = uid;
        e.start_time = QString::fromLatin1(start);
        e.end_time = QString::fromLatin1(end);
        return e;
    }
    // A start the server refuses for ever: its task does not exist.
    qint64 doomed_start(int n)
    {
        return queue_start(QStringLiteral("local_bad_%1").arg(n), local(day, 8, n), 999);
    }
    void refuse(qint64 row, int times)
    {
        for (int i = 0; i < times; ++i) {
            db->increment_retry(QueueTable::Entries, row);
        }
    }
};

// A stop whose entry the server no longer runs is delivered, whatever the
// refusal said: answered before but the answer was lost, auto-stopped when
// another entry started, gone. One that the server still runs stays pending.
TEST_F(SyncRefusalsTest, AStopOfAnEntryTheServerNoLongerRunsIsDelivered)
{
    const qint64 closed =
        server.add_entry(entry_of_user("2026-01-15 07:00:00", "2026-01-15 07:30:00"));
    const qint64 auto_stopped =
        server.add_entry(entry_of_user("2026-01-15 07:40:00", "2026-01-15 07:50:00"));
    const qint64 running = server.add_entry(entry_of_user("2026-01-15 07:50:00"));
    const struct {
        qint64 server_id;
        bool delivered;
    } cases[] = {{closed, true}, {auto_stopped, true}, {4040, true}, {running, false}};
    QList<qint64> rows;
    for (const auto& c : cases) {
        // 08:00 local is 07:00 UTC: before the running entry began, so refused.
        rows.append(queue_stop(QStringLiteral("local_%1").arg(c.server_id), local(day, 8, 0), 10,
                               c.server_id));
    }
    LogCapture log;

    EXPECT_EQ(worker->sync_entries(), 3);

    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry_state(rows[i]).synced, cases[i].delivered);
        EXPECT_EQ(entry_state(rows[i]).retries, cases[i].delivered ? 0 : 1);
    }
    EXPECT_TRUE(log.contains(
        QtInfoMsg, QStringLiteral("Stop entry %1 refused ({\"error\":\"Time entry is already "
                                  "stopped\",\"success\":false}), but server entry %2 no longer "
                                  "runs: delivered")
                       .arg(rows[0])
                       .arg(closed)));
    EXPECT_TRUE(server.entry(running)->end_time.isEmpty());
}

TEST(RefusalPauseTest, GrowsFromTheRetryLimitUpToAnHour)
{
    const struct {
        int retries;
        qint64 pause;
    } cases[] = {{0, 0},    {9, 0},     {10, 60},   {11, 120},
                 {13, 480}, {15, 1920}, {16, 3600}, {40, 3600}};
    for (const auto& c : cases) {
        EXPECT_EQ(OfflineDatabase::refusal_pause_seconds(c.retries), c.pause) << c.retries;
    }
}

// Ten starts the server refuses for ever fill the first batches; once each has
// been refused max_retries times they pause, count as refused, and the
// session behind them goes through.
TEST_F(SyncRefusalsTest, RowsRefusedTenTimesPauseAndStopBlockingTheQueue)
{
    QList<qint64> doomed;
    for (int i = 0; i < 10; ++i) {
        doomed.append(doomed_start(i));
    }
    const qint64 start = queue_start(QStringLiteral("local_good"), local(day, 9, 0), task);
    const qint64 stop = queue_stop(QStringLiteral("local_good"), local(day, 10, 0));
    clock.set(local(day, 12, 0));

    // One copy of each refused start per pass: a second copy at once could
    // open a second entry on a server that does not know the local id.
    for (int pass = 0; pass < OfflineDatabase::max_retries; ++pass) {
        worker->run_pass();
    }
    EXPECT_EQ(requests_to(start_path), 10 * OfflineDatabase::max_retries);
    EXPECT_FALSE(entry_state(start).synced);
    const PendingCounts refused = db->pending_counts(uid);
    EXPECT_EQ(refused.entries_refused, 10);
    EXPECT_EQ(refused.entries_waiting, 2);

    worker->run_pass();
    EXPECT_TRUE(entry_state(start).synced);
    EXPECT_TRUE(entry_state(stop).synced);
    const int sent = requests_to(start_path);
    EXPECT_EQ(sent, 10 * OfflineDatabase::max_retries + 1);
    const PendingCounts after = db->pending_counts(uid);
    EXPECT_EQ(after.entries_refused, 10);
    EXPECT_EQ(after.entries_waiting, 0);

    // Within the pause nothing is sent for them; after it, one more attempt each.
    clock.advance_secs(59);
    worker->run_pass();
    EXPECT_EQ(requests_to(start_path), sent);
    clock.advance_secs(2);
    worker->run_pass();
    EXPECT_EQ(requests_to(start_path), sent + 10);
    EXPECT_EQ(entry_state(doomed[0]).retries, OfflineDatabase::max_retries + 1);
}

// Stops waiting for a pausing start and screenshots whose session has no
// server entry take no places: the rows behind them go in the same pass.
TEST_F(SyncRefusalsTest, RowsThatMustWaitTakeNoPlacesInTheBatch)
{
    QList<qint64> doomed;
    for (int i = 0; i < 12; ++i) {
        doomed.append(doomed_start(i));
        queue_stop(QStringLiteral("local_bad_%1").arg(i), local(day, 8, 30));
        queue_shot(QStringLiteral("local_bad_%1").arg(i));
    }
    queue_shot(std::nullopt); // an adopted session's: never uploaded by the worker
    const qint64 start = queue_start(QStringLiteral("local_good"), local(day, 9, 0), task);
    const qint64 shot = queue_shot(QStringLiteral("local_good"));
    const qint64 stop = queue_stop(QStringLiteral("local_good"), local(day, 10, 0));
    for (const qint64 row : doomed) {
        refuse(row, OfflineDatabase::max_retries); // pausing from now on
    }

    EXPECT_EQ(worker->sync_entries(), 2);
    EXPECT_EQ(worker->sync_screenshots(), 1);
    EXPECT_TRUE(entry_state(start).synced);
    EXPECT_TRUE(entry_state(stop).synced);
    EXPECT_TRUE(shot_state(shot).synced);
    EXPECT_EQ(requests_to(start_path), 1);
    EXPECT_EQ(requests_to(upload_path), 1);
}

// A replayed session's stop follows its start at once, also when the batch
// ends between the two, and a live entry running meanwhile is not touched.
TEST_F(SyncRefusalsTest, AReplayedSessionIsClosedAtOnceAndLeavesTheLiveEntryRunning)
{
    for (int i = 0; i < 9; ++i) {
        db->add_entry(QStringLiteral("stop"), QStringLiteral("local_gone_%1").arg(i), {}, uid);
    }
    queue_start(QStringLiteral("local_old"), local(day, 8, 0), task);
    queue_stop(QStringLiteral("local_old"), local(day, 9, 0)); // the 11th row
    const qint64 live = server.add_entry(entry_of_user("2026-01-15 10:00:00"));

    worker->sync_entries();

    const QList<FakeEntry> entries = server.entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].start_time, QStringLiteral("2026-01-15 07:00:00"));
    EXPECT_EQ(entries[1].end_time, QStringLiteral("2026-01-15 08:00:00"));
    EXPECT_TRUE(server.entry(live)->end_time.isEmpty());
}

// A delivery the store cannot record ends the pass at once, loudly (a
// replayed start still gets its stop, or its entry would run on); nothing
// more is sent until the store can write again, and nothing twice.
TEST_F(SyncRefusalsTest, ADeliveryThatCannotBeMarkedSyncedEndsThePass)
{
    queue_start(QStringLiteral("local_1"), local(day, 8, 0), task);
    queue_stop(QStringLiteral("local_1"), local(day, 9, 0));
    queue_start(QStringLiteral("local_2"), local(day, 9, 30), task);
    clock.set(local(day, 12, 0));
    {
        RawDb raw(db->path());
        raw.exec(QStringLiteral("CREATE TRIGGER full_disk BEFORE UPDATE OF synced ON "
                                "queued_entries BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    }
    QSignalSpy completed(worker.get(), &SyncWorker::sync_completed);
    QSignalSpy failed(worker.get(), &SyncWorker::sync_failed);
    LogCapture log;

    worker->run_pass();

    EXPECT_EQ(requests_to(start_path), 1);
    EXPECT_EQ(requests_to(stop_path), 1);
    EXPECT_EQ(completed.size(), 0);
    ASSERT_EQ(failed.size(), 1);
    const QString error =
        QStringLiteral("entry 2 was delivered but cannot be marked synced: disk full");
    EXPECT_EQ(failed[0][0].toString(), error);
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Sync error: ") + error));
    EXPECT_EQ(db->pending_counts(uid).entries_waiting, 3);
    EXPECT_EQ(db->last_write_failure(), QStringLiteral("disk full"));
    worker->run_pass(); // still refused: recorded nothing, sent nothing
    EXPECT_EQ(requests_to(start_path) + requests_to(stop_path), 2);

    // The store writes again, but after a restart (what the worker held is
    // gone): the replayed start carries the same local entry id, the server
    // answers with the entry it made and opens no second one.
    {
        RawDb raw(db->path());
        raw.exec(QStringLiteral("DROP TRIGGER full_disk"));
    }
    worker = std::make_unique<SyncWorker>(*api, *db);
    worker->run_pass();
    const QList<FakeEntry> entries = server.entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(requests_to(start_path), 3);
    EXPECT_FALSE(entries[0].end_time.isEmpty());
    EXPECT_TRUE(entries[1].end_time.isEmpty()); // the second session is still running
    EXPECT_EQ(db->pending_counts(uid).entries_waiting, 0);
    EXPECT_FALSE(db->last_write_failure());
}

// Synced rows past the retention go, screenshots with them; rows of a session
// that still has anything pending stay, as do newer rows.
TEST_F(SyncRefusalsTest, SyncedRowsOlderThanTheRetentionArePurged)
{
    const QDate old_day = day.addDays(-40);
    const auto session = [&](const QString& id, QDate on, bool stop_synced, bool shot_synced) {
        clock.set(local(on, 9, 0));
        db->add_entry(QStringLiteral("start"), id, {}, uid, true, 50);
        const qint64 shot = queue_shot(id);
        if (shot_synced) {
            db->mark_screenshot_synced(shot, 7);
        }
        clock.set(local(on, 10, 0));
        db->add_entry(QStringLiteral("stop"), id, {}, uid, stop_synced, 50);
    };
    session(QStringLiteral("local_done"), old_day, true, true);
    session(QStringLiteral("local_stop_waits"), old_day, false, true);
    session(QStringLiteral("local_shot_waits"), old_day, true, false);
    session(QStringLiteral("local_recent"), day.addDays(-10), true, true);
    clock.set(local(day, 12, 0));
    LogCapture log;

    worker->purge_old_rows();

    RawDb raw(db->path());
    const auto ids = [&](const char* table) {
        QStringList out;
        for (const QVariantList& row :
             raw.rows(QStringLiteral("SELECT DISTINCT local_entry_id FROM %1 ORDER BY id")
                          .arg(QLatin1String(table)))) {
            out << row[0].toString();
        }
        return out;
    };
    EXPECT_EQ(ids("queued_entries"),
              (QStringList{QStringLiteral("local_stop_waits"), QStringLiteral("local_shot_waits"),
                           QStringLiteral("local_recent")}));
    EXPECT_EQ(ids("queued_screenshots"),
              (QStringList{QStringLiteral("local_shot_waits"), QStringLiteral("local_recent")}));
    EXPECT_TRUE(log.contains(QtInfoMsg, QStringLiteral("Purged synced rows older than 30 days: "
                                                       "2 screenshots, 2 entries")));

    // A retention below one day keeps everything; the purge runs at most hourly.
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Store"))
        .setValue(QStringLiteral("retention_days"), 0);
    clock.set(clock.value().addDays(100));
    worker->purge_old_rows();
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Store")).remove(QString());
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM queued_entries")).toInt(), 6);
}

// A year of history goes in many short transactions; rows on either side of
// a chunk's edge obey the same rule: a session with a pending stop keeps its
// start row, whose server id the stop needs.
TEST_F(SyncRefusalsTest, APurgeInChunksKeepsWhatPendingRowsNeed)
{
    const int sessions = (2 * OfflineDatabase::purge_chunk_rows) + 100;
    const QString old_time = local_time::to_store_text(local(day.addDays(-40), 9, 0));
    RawDb raw(db->path());
    const auto fill = [&](const QString& sql) {
        raw.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < %1) ")
                     .arg(sessions) +
                 sql.arg(old_time));
    };
    // Sessions local_1.. in order, start then stop; the one in the middle
    // (past the first chunk) still waits for its stop, another for a shot.
    fill(QStringLiteral("INSERT INTO queued_entries (action, local_entry_id, server_entry_id, "
                        "timestamp, synced, retry_count, created_at, user_id) SELECT a.action, "
                        "'local_' || i, 100 + i, '%1', NOT (a.action = 'stop' AND i = 700), 0, "
                        "'%1', 7 FROM n, (SELECT 'start' AS action UNION ALL SELECT 'stop') a "
                        "ORDER BY i, a.action"));
    fill(QStringLiteral("INSERT INTO queued_screenshots (local_entry_id, server_entry_id, "
                        "image_data, captured_at, synced, retry_count, created_at, user_id) "
                        "SELECT 'local_' || i, 100 + i, x'ffd8ffd9', '%1', i <> 1001, 0, '%1', 7 "
                        "FROM n"));

    const PurgeCounts removed = db->purge_synced_before(local(day.addDays(-30), 0, 0));

    EXPECT_EQ(removed.screenshots, sessions - 1);
    EXPECT_EQ(removed.entries, (2 * sessions) - 4);
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT local_entry_id, action, synced FROM queued_entries "
                                      "ORDER BY id")),
              (QList<QVariantList>{{QStringLiteral("local_700"), QStringLiteral("start"), 1},
                                   {QStringLiteral("local_700"), QStringLiteral("stop"), 0},
                                   {QStringLiteral("local_1001"), QStringLiteral("start"), 1},
                                   {QStringLiteral("local_1001"), QStringLiteral("stop"), 1}}));
    ASSERT_TRUE(db->find_start_entry(QStringLiteral("local_700")));
    EXPECT_EQ(db->find_start_entry(QStringLiteral("local_700"))->server_entry_id, 800);
}

} // namespace

// A server that handles calls after the client gave up on them, and stops it
// refuses: a start is never sent twice while its first copy may still be
// handled, and no entry is left running by a stop the server refuses.
#include "sync_test_support.h"

#include <chrono>
#include <gtest/gtest.h>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

namespace {

class SyncLateServerTest : public SyncFixture, public ::testing::Test {
protected:
    const QDate day{2026, 1, 15};

    // Waits (without a time limit on the outcome) until the server holds `count` entries.
    void wait_for_entries(qsizetype count)
    {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (server.entries().size() < count && std::chrono::steady_clock::now() < give_up) {
            QThread::msleep(50);
        }
    }
    qsizetype running_entries() const
    {
        qsizetype running = 0;
        for (const FakeEntry& e : server.entries()) {
            running += e.end_time.isEmpty() ? 1 : 0;
        }
        return running;
    }
};

// The first copy of a queued start is handled after the client's time-out.
// The next pass, while it may still be handled, sends no second copy; once
// the server runs the entry, the start row is bound to it and the session's
// stop closes it: one entry, none left running, on either module.
TEST_F(SyncLateServerTest, AStartHandledLateIsBoundNotSentAgain)
{
    for (const bool current_module : {true, false}) {
        SCOPED_TRACE(current_module ? "current module" : "older module");
        server.set_accepts_time_params(current_module);
        server.set_recognises_repeats(current_module);
        const QString id = current_module ? QStringLiteral("local_a") : QStringLiteral("local_b");
        const int hour = current_module ? 9 : 11;
        const qint64 start = queue_start(id, local(day, hour, 0), task);
        const qint64 stop = queue_stop(id, local(day, hour, 15));
        clock.set(local(day, hour, 20));
        const qsizetype before = server.entries().size();
        server.clear_requests();
        server.inject(start_path, FakeFault::delay(8000));

        worker->run_pass(); // the start runs into the time-out
        worker->run_pass(); // the server has not made the entry yet
        EXPECT_EQ(requests_to(start_path), 1);
        EXPECT_FALSE(entry_state(start).synced);

        wait_for_entries(before + 1);
        worker->run_pass();
        EXPECT_EQ(requests_to(start_path), 1);
        EXPECT_EQ(server.entries().size(), before + 1);
        EXPECT_EQ(running_entries(), 0);
        EXPECT_TRUE(entry_state(start).synced);
        EXPECT_EQ(entry_state(start).server_id, server.entries().last().id);
        EXPECT_TRUE(entry_state(stop).synced);
    }
}

// A start whose answer was lost at once (the server acted) is looked for on
// the server before a copy goes again; still running there, it is bound.
TEST_F(SyncLateServerTest, ALostAnswerIsFoundBeforeACopyGoes)
{
    server.set_accepts_time_params(false);
    server.set_recognises_repeats(false);
    const qint64 start = queue_start(QStringLiteral("local_a"), local(day, 9, 0), task);
    clock.set(local(day, 9, 5));
    server.inject(start_path, FakeFault::close_after_handling());

    worker->run_pass();
    worker->run_pass();

    EXPECT_EQ(requests_to(start_path), 1);
    ASSERT_EQ(server.entries().size(), 1);
    EXPECT_EQ(entry_state(start).server_id, server.entries()[0].id);
}

// The server started the entry after the session's recorded end (it handled
// the start late): that stop is refused, goes again at once without its end,
// and the entry is closed instead of running on.
TEST_F(SyncLateServerTest, AStopEndingBeforeTheEntrysStartGoesWithoutItsEnd)
{
    FakeEntry late;
    late.user_id = uid;
    late.start_time = QStringLiteral("2026-01-15 08:10:00"); // 09:10 local
    const qint64 entry = server.add_entry(late);
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_a"),
                  QJsonObject{{QStringLiteral("timestamp"), iso(local(day, 9, 0))}}, uid, true,
                  entry);
    const qint64 stop = queue_stop(QStringLiteral("local_a"), local(day, 9, 5));
    clock.set(local(day, 9, 30));

    worker->run_pass();

    EXPECT_TRUE(entry_state(stop).synced);
    EXPECT_EQ(server.entry(entry)->end_time, QStringLiteral("2026-01-15 08:30:00"));
    const auto stops = server.requests_to(stop_path);
    ASSERT_EQ(stops.size(), 2);
    EXPECT_FALSE(stops[1].params.contains(QStringLiteral("end_time")));
}

// A stop refused for another reason while the server still runs the entry
// stays pending for a few passes, then goes without its end.
TEST_F(SyncLateServerTest, AStopRefusedWhileTheEntryRunsGoesWithoutItsEndAfterThreePasses)
{
    const qint64 stop = queue_stop(QStringLiteral("local_a"), local(day, 9, 5));
    FakeEntry running;
    running.user_id = uid;
    running.start_time = QStringLiteral("2026-01-15 08:00:00");
    const qint64 entry = server.add_entry(running);
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_a"),
                  QJsonObject{{QStringLiteral("timestamp"), iso(local(day, 9, 0))}}, uid, true,
                  entry);
    clock.set(local(day, 9, 30));
    // Every stop with its end is refused: three passes of them.
    server.inject(stop_path, FakeFault::odoo_error().repeat(3));

    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        worker->run_pass();
        EXPECT_EQ(entry_state(stop).synced, pass == 3);
    }
    EXPECT_FALSE(server.entry(entry)->end_time.isEmpty());
    ASSERT_EQ(server.requests_to(stop_path).size(), 4);
    EXPECT_FALSE(server.requests_to(stop_path).last().params.contains(QStringLiteral("end_time")));
}

} // namespace

namespace {

// The store's file deleted under the running worker: the next pass says so,
// once.
TEST(SyncStoreFileTest, AStoreFileDeletedUnderTheWorkerIsSaid)
{
    SyncFixture fixture;
    QSignalSpy lost(fixture.worker.get(), &SyncWorker::store_file_lost);
    fixture.worker->run_pass();
    EXPECT_EQ(lost.count(), 0);

    ASSERT_TRUE(QFile::remove(fixture.db->path()));
    fixture.worker->run_pass();
    fixture.worker->run_pass();

    ASSERT_EQ(lost.count(), 1);
    EXPECT_TRUE(lost.at(0).at(0).toString().contains(QStringLiteral("deleted")));
}

} // namespace

namespace {

// The first replayed start tells whether the server keeps recorded times;
// the answer is kept per server and database, and said when it does not.
TEST(SyncModuleTest, TheFirstReplayedStartTellsWhetherRecordedTimesAreKept)
{
    for (const bool current_module : {true, false}) {
        SCOPED_TRACE(current_module ? "current module" : "older module");
        SyncFixture fixture;
        fixture.server.set_accepts_time_params(current_module);
        fixture.server.set_recognises_repeats(current_module);
        QSignalSpy learnt(fixture.worker.get(), &SyncWorker::module_learnt);
        const QDate day(2026, 1, 15);
        fixture.queue_start(QStringLiteral("local_a"), SyncFixture::local(day, 9, 0), fixture.task);
        fixture.queue_stop(QStringLiteral("local_a"), SyncFixture::local(day, 9, 30));
        fixture.clock.set(SyncFixture::local(day, 10, 0));

        fixture.worker->run_pass();

        ASSERT_EQ(learnt.count(), 1);
        EXPECT_EQ(learnt.at(0).at(0).toBool(), current_module);
        SyncWorker again(*fixture.api, *fixture.db);
        QSignalSpy relearnt(&again, &SyncWorker::module_learnt);
        fixture.queue_start(QStringLiteral("local_b"), SyncFixture::local(day, 10, 0),
                            fixture.task);
        again.run_pass();
        EXPECT_EQ(relearnt.count(), 0) << "known for this server and database";
    }
}

} // namespace

namespace {

// On a server that dates entries when it handles them, each session whose
// rows reached it late adds how much its length moved; the sum outlives the
// worker and is told again by the next one. A server that keeps the recorded
// times moves nothing, and nothing is told.
TEST(SyncModuleTest, OfflineTimeMovedByAServerThatDoesNotKeepItIsCounted)
{
    for (const bool current_module : {true, false}) {
        SCOPED_TRACE(current_module ? "current module" : "older module");
        SyncFixture fixture;
        fixture.server.set_accepts_time_params(current_module);
        fixture.server.set_recognises_repeats(current_module);
        QSignalSpy told(fixture.worker.get(), &SyncWorker::offline_times_not_kept);
        const QDate day(2026, 1, 15);
        // 20 minutes worked offline, sent an hour after they began.
        fixture.queue_start(QStringLiteral("local_a"), SyncFixture::local(day, 9, 0), fixture.task);
        fixture.queue_stop(QStringLiteral("local_a"), SyncFixture::local(day, 9, 20));
        fixture.clock.set(SyncFixture::local(day, 10, 0));
        fixture.worker->run_pass();
        // 10 more, of a session whose stop alone was late (its start went live).
        fixture.queue_start(QStringLiteral("local_b"), SyncFixture::local(day, 10, 0),
                            fixture.task);
        fixture.worker->run_pass();
        fixture.queue_stop(QStringLiteral("local_b"), SyncFixture::local(day, 10, 5));
        fixture.clock.set(SyncFixture::local(day, 10, 15));
        fixture.worker->run_pass();

        SyncWorker again(*fixture.api, *fixture.db);
        QSignalSpy told_again(&again, &SyncWorker::offline_times_not_kept);
        again.run_pass();
        again.run_pass();
        if (current_module) {
            EXPECT_EQ(told.count(), 0);
            EXPECT_EQ(told_again.count(), 0);
            continue;
        }
        ASSERT_EQ(told.count(), 2);
        EXPECT_EQ(told.at(0).at(0).toLongLong(), 20 * 60);
        EXPECT_EQ(told.at(1).at(0).toLongLong(), 30 * 60);
        ASSERT_EQ(told_again.count(), 1) << "once a run";
        EXPECT_EQ(told_again.at(0).at(0).toLongLong(), 30 * 60);
    }
}

} // namespace

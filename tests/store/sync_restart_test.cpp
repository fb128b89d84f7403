// A new run of the worker on the store an earlier run left, against a server
// of the older module (no recorded times, no repeat keys): what the earlier
// run sent but could not record or never heard back about is found on the
// server, not sent again.
#include "store_test_support.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>

namespace {

class SyncRestartTest : public SyncFixture, public ::testing::Test {
protected:
    SyncRestartTest()
    {
        server.set_accepts_time_params(false);
        server.set_recognises_repeats(false);
    }
    void set_marking_fails(bool fails)
    {
        RawDb raw(db->path());
        raw.exec(fails ? QStringLiteral("CREATE TRIGGER full_disk BEFORE UPDATE OF synced ON "
                                        "queued_entries BEGIN SELECT RAISE(ABORT, 'disk full'); "
                                        "END;")
                       : QStringLiteral("DROP TRIGGER full_disk"));
    }
    // The process ends; a new one starts its worker on the same store.
    void restart() { worker = std::make_unique<SyncWorker>(*api, *db); }
    QList<qint64> running_entries() const
    {
        QList<qint64> running;
        for (const FakeEntry& e : server.entries()) {
            if (e.end_time.isEmpty()) {
                running.append(e.id);
            }
        }
        return running;
    }

    const QDate day{2026, 1, 15};
};

struct UnrecordedCase {
    const char* name;
    bool ended; // the session's stop was queued too
};

class UnrecordedStartTest : public SyncRestartTest,
                            public ::testing::WithParamInterface<UnrecordedCase> {};

// The server took the start, the store could not mark it: the next run binds
// the row to that entry instead of opening a second one (which would also
// close the first at its own start, leaving time on an entry no row holds).
TEST_P(UnrecordedStartTest, TheNextRunBindsTheStartToTheEntryTheServerMade)
{
    const qint64 start = queue_start(QStringLiteral("local_1"), local(day, 9, 0), task);
    if (GetParam().ended) {
        queue_stop(QStringLiteral("local_1"), local(day, 10, 0));
    }
    clock.set(local(day, 11, 0));
    set_marking_fails(true);
    worker->run_pass();
    ASSERT_EQ(server.entries().size(), 1);
    const FakeEntry made = server.entries()[0];
    EXPECT_FALSE(entry_state(start).synced);

    set_marking_fails(false);
    clock.set(local(day, 11, 5));
    restart();
    worker->run_pass();

    EXPECT_EQ(server.entries().size(), 1) << "a second copy of the start";
    EXPECT_EQ(entry_state(start), (RowState{true, made.id, 0}));
    EXPECT_EQ(running_entries().isEmpty(), GetParam().ended);
    EXPECT_EQ(db->pending_counts(uid).entries_waiting, 0);
}

INSTANTIATE_TEST_SUITE_P(Sessions, UnrecordedStartTest,
                         ::testing::Values(UnrecordedCase{"StillRunning", false},
                                           UnrecordedCase{"Ended", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A replayed start of an ended session went out while a later session ran,
// and its answer was lost: the server dated that entry by its delivery,
// inside the later session's stretch. A restart later, the moment the copy
// went out still tells the worker the entry is that session's: its stop
// closes it, no copy is sent again, and only the live session's entry runs.
TEST_F(SyncRestartTest, ACopyWhoseAnswerWasLostIsFoundAfterARestart)
{
    server.set_closes_running_at_start(false);
    const qint64 ended = queue_start(QStringLiteral("local_1"), local(day, 9, 0), task);
    queue_stop(QStringLiteral("local_1"), local(day, 9, 30));
    FakeEntry live;
    live.user_id = uid;
    live.task_id = task;
    live.start_time = QStringLiteral("2026-01-15 09:00:00"); // 10:00 here
    const qint64 live_id = server.add_entry(live);
    clock.set(local(day, 10, 0));
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_2"),
                  QJsonObject{{QStringLiteral("timestamp"), iso(local(day, 10, 0))},
                              {QStringLiteral("task_id"), task}},
                  uid, true, live_id);
    clock.set(local(day, 10, 30));
    server.inject(start_path, FakeFault::close_after_handling());
    worker->run_pass();
    ASSERT_EQ(server.entries().size(), 2);
    const qint64 copy = server.entries().constLast().id;

    clock.set(local(day, 10, 31));
    restart();
    worker->run_pass();

    EXPECT_EQ(requests_to(start_path), 1) << "a second copy of the start";
    EXPECT_EQ(entry_state(ended), (RowState{true, copy, 1})); // the lost answer counted
    EXPECT_EQ(running_entries(), QList<qint64>{live_id});
}

} // namespace

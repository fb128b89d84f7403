// A new run on the store of an earlier one: sessions that ended with the
// process, the last alive moment that dates their end, adoption only of
// entries this machine did not stop, and rows the store refused for a while.
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/window/data_loader.h"

#include <functional>
#include <QSettings>
#include <QTest>
#include <sqlite3.h>

namespace {

const QString stop_path = QStringLiteral("/api/time-tracking/stop");

class RecoveryTest : public WindowFixture {
protected:
    QDateTime at(int hour, int minute) const
    {
        return QDateTime(QDate(2026, 12, 20), QTime(hour, minute));
    }

    // What the earlier run left: rows written at their moments, and its
    // last alive moment.
    void earlier_run(const std::function<void(OfflineDatabase&)>& rows, const QDateTime& alive)
    {
        OfflineDatabase store(store_path());
        rows(store);
        store.set_kv(TimeTrackingMainWindow::last_alive_key(),
                     static_cast<double>(alive.toMSecsSinceEpoch()) / 1000.0);
    }
    qint64 running_entry(const char* start)
    {
        FakeEntry e;
        e.user_id = uid();
        e.start_time = QString::fromLatin1(start);
        return server().add_entry(e);
    }
    void add_start(OfflineDatabase& store, const QString& id, const QDateTime& when, bool synced,
                   std::optional<qint64> server_entry)
    {
        clock->set(when);
        store.add_entry(QStringLiteral("start"), id,
                        QJsonObject{{QStringLiteral("timestamp"), when.toString(Qt::ISODate)},
                                    {QStringLiteral("task_id"), QJsonValue()}},
                        uid(), synced, server_entry);
    }
    // The first loader pass and what it reported.
    void finish_first_load()
    {
        window().data_loader().wait();
        QCoreApplication::processEvents();
    }
};

// The earlier run was killed during a session known to the server. After a
// gap of more than half a minute (a crash, not a hiccup; within the idle
// limit too) the session ends at its last alive moment; after a shorter one
// it goes on, under its own local id.
TEST_F(RecoveryTest, ASessionEndedByACrashStopsAtItsLastAliveMomentOrGoesOn)
{
    const struct {
        int seconds_off;
        bool resumed;
    } cases[] = {{10 * 60, false}, {3 * 60, false}, {20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds_off);
        const qint64 entry = running_entry("2026-12-20 08:00:00");
        const QString local = QStringLiteral("local_%1").arg(entry);
        earlier_run([&](OfflineDatabase& store) { add_start(store, local, at(8, 0), true, entry); },
                    at(8, 50));
        clock->set(at(8, 50).addSecs(c.seconds_off));

        auto& window = make_window(signed_in_client());
        finish_first_load();

        EXPECT_EQ(window.is_tracking(), c.resumed);
        if (c.resumed) {
            EXPECT_EQ(window.entry_id(), entry);
            EXPECT_EQ(window.local_entry_id(), local);
            EXPECT_EQ(window.start_time(), at(8, 0));
            EXPECT_TRUE(server().entry(entry)->end_time.isEmpty());
            window.stop_tracking(false);
        } else {
            EXPECT_EQ(server().entry(entry)->end_time, QStringLiteral("2026-12-20 08:50:00"));
        }
        const StoredEntry stop = stored_entries().last();
        EXPECT_EQ(stop.action, QStringLiteral("stop"));
        EXPECT_EQ(stop.local_entry_id, local);
        EXPECT_EQ(stop.server_entry_id, entry);
        destroy_window();
    }
}

// An entry the server runs since before the earlier run went quiet (adopted
// then, so unknown to the store) is stopped at that moment, not adopted.
TEST_F(RecoveryTest, AServerEntryThatOutlivedTheRunIsStoppedNotAdopted)
{
    const qint64 entry = running_entry("2026-12-20 08:00:00");
    earlier_run([](OfflineDatabase&) {}, at(8, 50));
    clock->set(at(9, 40));

    auto& window = make_window(signed_in_client());
    finish_first_load();

    EXPECT_FALSE(window.is_tracking());
    const StoredEntry stop = stored_entries().last();
    EXPECT_EQ(stop.action, QStringLiteral("stop"));
    EXPECT_FALSE(stop.local_entry_id);
    EXPECT_EQ(stop.server_entry_id, entry);
    EXPECT_EQ(stop.data.value(QStringLiteral("duration")).toInt(), 50 * 60);
    // Delivered by the worker's next pass, with the moment as its end.
    QTRY_COMPARE_WITH_TIMEOUT(server().entry(entry)->end_time,
                              QStringLiteral("2026-12-20 08:50:00"), 10000);
}

// A finished offline session is replayed while the loader starts: with the
// stop's answer slow, the replayed start runs on the server for a while. The
// loader waits for the worker's first pass and adopts nothing.
TEST_F(RecoveryTest, AReplayUnderWayIsNeverAdoptedAsAGhostSession)
{
    earlier_run(
        [&](OfflineDatabase& store) {
            add_start(store, QStringLiteral("local_1"), at(8, 0), false, std::nullopt);
            clock->set(at(8, 30));
            store.add_entry(
                QStringLiteral("stop"), QStringLiteral("local_1"),
                QJsonObject{{QStringLiteral("timestamp"), at(8, 30).toString(Qt::ISODate)}}, uid());
        },
        at(8, 30));
    clock->set(at(9, 0));
    server().inject(stop_path, FakeFault::delay(2000));

    auto& window = make_window(signed_in_client());
    finish_first_load();

    EXPECT_FALSE(window.is_tracking());
    ASSERT_EQ(server().entries().size(), 1);
    EXPECT_EQ(server().entries().first().end_time, QStringLiteral("2026-12-20 08:30:00"));
    EXPECT_EQ(window.db().pending_counts(uid()).entries_waiting, 0);
}

// While the store refuses writes, the rows of a session the server knows are
// kept; they are written at the next sleep check once the store accepts them,
// dated as they happened.
TEST_F(RecoveryTest, RowsTheStoreRefusedAreWrittenOnceItCanAgain)
{
    const qint64 task_id = server().add_task(QStringLiteral("Landing page"), 0, {uid()});
    auto& window = make_window(signed_in_client());
    finish_first_load();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(store_path().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000); // the window's threads write too
    const auto exec = [&](const char* sql) {
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    exec("CREATE TRIGGER full_disk BEFORE INSERT ON queued_entries "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    window.start_task_tracking(task(task_id, QStringLiteral("Landing page")));
    ASSERT_TRUE(window.is_tracking());
    const std::optional<qint64> entry = window.entry_id();
    ASSERT_TRUE(entry);
    clock->advance_secs(15);
    window.update_display();
    window.stop_tracking(false);
    EXPECT_EQ(window.db().last_write_failure(), QStringLiteral("disk full"));
    window.check_sleep_state();
    EXPECT_TRUE(stored_entries().isEmpty());

    exec("DROP TRIGGER full_disk");
    sqlite3_close(raw);
    clock->advance_secs(5);
    window.check_sleep_state();

    const QList<StoredEntry> rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].action, QStringLiteral("start"));
    EXPECT_EQ(rows[0].server_entry_id, entry);
    EXPECT_TRUE(rows[0].synced);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_TRUE(rows[1].synced);
    EXPECT_EQ(rows[1].data.value(QStringLiteral("duration")).toInt(), 15);
    EXPECT_EQ(window.db().get_today_duration(uid()), 15);
}

} // namespace

namespace {

// Start-up comes before the loader's configuration: the idle limit in force
// then is the last one the server sent, kept in the settings.
TEST_F(RecoveryTest, TheIdleLimitAtStartUpIsTheLastOneTheServerSent)
{
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("AgentConfig"))
        .setValue(QStringLiteral("idle_minutes"), 2);
    auto& window = make_window(offline_client());
    EXPECT_EQ(window.idle_limit_seconds(), 120.0);
}

} // namespace

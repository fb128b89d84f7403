// The fault soak: the real main window (tracking session, screenshot tick,
// recovery) and its real sync worker against the strict fake server, driven
// by a few hundred seeded random steps — starts, stops, screenshots, the
// server going down and up, answers lost after the server acted (one, or a
// burst on every module call), answers past the client's time-out, calls
// handled after the client gave up on them, a second device of the same user
// starting a task, a store that cannot mark rows synced or cannot write at
// all for a while, quits and kills with a new window on the same store (a
// crash gap) — then the server up and a drain. Run against both forms of the
// module: the current one (recorded times and repeat keys honoured) and the
// older one (both dropped). Set AGENT_SOAK_SEED to replay a printed seed, or
// to "random" for a new one.
#include "core/clock.h"
#include "server/server_time.h"
#include "store/database/offline_database.h"
#include "store/local_time.h"
#include "store/sync/sync_worker.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/window/data_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QSet>
#include <random>
#include <sqlite3.h>

namespace {

const QString start_path = QStringLiteral("/api/time-tracking/start");
const QString stop_path = QStringLiteral("/api/time-tracking/stop");
const QString upload_path = QStringLiteral("/api/time-tracking/screenshot");
const QString active_path = QStringLiteral("/api/time-tracking/active");

// Whole seconds from one server time to another.
qint64 server_span(const QString& from, const QString& to)
{
    const auto a = server_time::parse(from);
    const auto b = server_time::parse(to);
    return a && b ? a->secsTo(*b) : 0;
}

class SessionSoakTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        const QByteArray given = qgetenv("AGENT_SOAK_SEED");
        // A fixed seed by default, so that a run of the suite is repeatable;
        // "random" explores.
        if (given.isEmpty()) {
            seed = 1;
        } else if (given == "random") {
            seed = std::random_device{}();
        } else {
            seed = given.toUInt();
        }
        std::printf("session soak seed: %u (AGENT_SOAK_SEED=%u replays it)\n", seed, seed);
        std::fflush(stdout);
        rng.seed(seed);
        task_id = server().add_task(QStringLiteral("Soak"), 0, {uid()});
    }
    void TearDown() override
    {
        if (raw) {
            sqlite3_close(raw);
        }
        WindowFixture::TearDown();
    }

    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }

    // A new run on the same store: signed in while the server answers, the
    // first load and pass done, then the worker driven by the steps only.
    void boot()
    {
        server().clear_faults();
        // The other device stopped its entries meanwhile: this run finds
        // none of them to adopt.
        for (const qint64 theirs : their_entries) {
            other_device->stop_tracking(theirs);
        }
        auto client = signed_in_client();
        if (down) {
            server().inject(QStringLiteral("*"), FakeFault::http_status(502).repeat(-1));
        }
        auto& w = make_window(std::move(client));
        w.data_loader().wait();
        QCoreApplication::processEvents();
        w.sync_worker().stop();
        w.sync_worker().wait();
        if (!raw) {
            ASSERT_EQ(sqlite3_open(store_path().toUtf8().constData(), &raw), SQLITE_OK);
            sqlite3_busy_timeout(raw, 5000);
        }
    }
    void exec(const char* sql)
    {
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    void set_marking_fails(bool fails)
    {
        if (fails == marking_fails) {
            return;
        }
        marking_fails = fails;
        if (fails) {
            exec("CREATE TRIGGER soak_e BEFORE UPDATE OF synced ON queued_entries "
                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                 "CREATE TRIGGER soak_s BEFORE UPDATE OF synced ON queued_screenshots "
                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
        } else {
            exec("DROP TRIGGER soak_e; DROP TRIGGER soak_s;");
        }
    }
    void set_writes_fail(bool fails)
    {
        if (fails == writes_fail) {
            return;
        }
        writes_fail = fails;
        if (fails) {
            exec("CREATE TRIGGER soak_w BEFORE INSERT ON queued_entries "
                 "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;");
        } else {
            exec("DROP TRIGGER soak_w;");
        }
    }
    // The store repaired and what the session kept in memory written, as
    // before a quit or a kill: rows lost with the process are not this soak's.
    void repair_store()
    {
        set_writes_fail(false);
        window().check_sleep_state();
    }
    // The module's form for this run.
    void use_module(bool current)
    {
        current_module = current;
        server().set_accepts_time_params(current);
        server().set_recognises_repeats(current);
    }
    void set_down(bool is_down)
    {
        down = is_down;
        server().clear_faults();
        if (down) {
            server().inject(QStringLiteral("*"), FakeFault::http_status(502).repeat(-1));
        }
    }

    QString server_text(const QJsonObject& record) const
    {
        return local_time::to_server_time(record.value(QStringLiteral("timestamp")).toString())
            .value_or(QStringLiteral("?"));
    }

    unsigned seed = 0;
    std::mt19937 rng;
    qint64 task_id = 0;
    sqlite3* raw = nullptr;
    bool down = false;
    bool marking_fails = false;
    bool writes_fail = false;
    bool current_module = true;
    int slow_answers_left = 3; // each costs the client's whole time-out
    // The second device of the user, and the entries it started.
    std::unique_ptr<OdooAPI> other_device;
    QSet<qint64> their_entries;
    // Sessions whose entry the other device's start closed: local ids.
    QSet<QString> taken_away;

    void run_soak();
    // Sessions the user ended while the process ran: local id → end (server time).
    QMap<QString, QString> ended_by_user;
};

TEST_F(SessionSoakTest, EveryLocalSessionIsOneServerEntryWithItsRecordedTimes)
{
    use_module(true);
    run_soak();
}

TEST_F(SessionSoakTest, OnTheOlderModuleNoEntryRunsOnAndNoSessionHasTwo)
{
    use_module(false);
    run_soak();
}

// A server without the one-running-entry rule keeps every copy of a start
// running: a burst of lost answers on every module call while the user
// switches four times and starts once more must still leave one entry per
// session, and none running once the user stopped.
TEST_F(SessionSoakTest, OnTheOlderModuleWithEntriesSideBySideABurstLeavesOneEntryPerSession)
{
    use_module(false);
    server().set_closes_running_at_start(false);
    boot();
    TimeTrackingMainWindow& w = window();
    for (const QString& path : {start_path, stop_path, active_path}) {
        server().inject(path, FakeFault::close_after_handling().repeat(8));
    }
    for (int i = 0; i < 5; ++i) {
        w.start_task_tracking(task(task_id, QStringLiteral("Soak"))); // a switch from the second on
        clock->advance_secs(10);
        w.sync_worker().run_pass();
        QCoreApplication::processEvents();
    }
    w.stop_tracking(false);
    server().clear_faults();
    for (int pass = 0; pass < 40; ++pass) {
        const PendingCounts left = w.db().pending_counts(uid());
        if (left.entries_waiting + left.entries_refused == 0) {
            break;
        }
        clock->advance_secs(OfflineDatabase::longest_refusal_pause_s + 1);
        w.sync_worker().run_pass();
    }
    QSet<qint64> claimed;
    int sessions = 0;
    for (const StoredEntry& row : stored_entries()) {
        EXPECT_TRUE(row.synced) << row.action.toStdString();
        if (row.action == QLatin1String("start")) {
            ++sessions;
            const qint64 entry = row.server_entry_id.value_or(0);
            EXPECT_NE(entry, 0);
            EXPECT_FALSE(claimed.contains(entry)) << "two sessions, one entry";
            claimed.insert(entry);
        }
    }
    EXPECT_EQ(sessions, 5);
    for (const FakeEntry& e : server().entries()) {
        EXPECT_FALSE(e.end_time.isEmpty()) << "entry " << e.id << " runs on";
        // A copy no session holds may only open and close at once.
        if (!claimed.contains(e.id)) {
            EXPECT_EQ(server_span(e.start_time, e.end_time), 0) << "entry " << e.id;
        }
    }
}

void SessionSoakTest::run_soak()
{
    boot();
    constexpr int steps = 300;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
        clock->advance_secs(1 + roll(40));
        TimeTrackingMainWindow& w = window();
        w.update_display();
        const int pick = roll(100);
        if (pick < 14) {
            w.start_task_tracking(task(task_id, QStringLiteral("Soak")));
        } else if (pick < 26) {
            const std::optional<QString> id = w.local_entry_id();
            const bool was_tracking = w.is_tracking();
            w.stop_tracking(roll(2) == 0);
            if (was_tracking && id) {
                ended_by_user.insert(*id, server_time::format(agent_clock::now_utc()));
            }
        } else if (pick < 36) {
            w.capture_screenshot();
        } else if (pick < 56) {
            w.sync_worker().run_pass();
            QCoreApplication::processEvents(); // what the pass told the session
        } else if (pick < 66) {
            w.check_sleep_state();
        } else if (pick < 70) {
            set_down(true);
        } else if (pick < 76) {
            set_down(false);
        } else if (pick < 83) {
            // The server acts, the answer never arrives.
            const QString paths[] = {start_path, stop_path, upload_path};
            server().inject(paths[roll(3)], FakeFault::close_after_handling());
        } else if (pick < 84 && slow_answers_left > 0) {
            --slow_answers_left;
            const QString paths[] = {start_path, stop_path, upload_path};
            // Past the client's time-out: silent then closed, or handled
            // late with the server still acting.
            server().inject(paths[roll(3)], roll(2) == 0 ? FakeFault::hang_then_close(5500)
                                                         : FakeFault::delay(5500));
        } else if (pick < 85) {
            // A burst of lost answers on every module call.
            const int burst = 2 + roll(4);
            for (const QString& path : {start_path, stop_path, active_path}) {
                server().inject(path, FakeFault::close_after_handling().repeat(burst));
            }
        } else if (pick < 86 && !down) {
            // The same user starts the task on a second device; it runs
            // there until the drain.
            if (!other_device) {
                other_device = signed_in_client();
            }
            if (const std::optional<QString> id = w.local_entry_id(); id && w.is_tracking()) {
                taken_away.insert(*id);
            }
            // Its answer may be lost too: its entries are the ones it made.
            QSet<qint64> before;
            for (const FakeEntry& e : server().entries()) {
                before.insert(e.id);
            }
            other_device->start_tracking(task_id);
            for (const FakeEntry& e : server().entries()) {
                if (!before.contains(e.id)) {
                    their_entries.insert(e.id);
                }
            }
        } else if (pick < 88) {
            set_marking_fails(true);
        } else if (pick < 90) {
            set_marking_fails(false);
        } else if (pick < 91) {
            set_writes_fail(true);
        } else if (pick < 93) {
            set_writes_fail(false);
        } else if (pick < 97) {
            repair_store();
            // Quit: the emergency stop, then a new run.
            const std::optional<QString> id = w.local_entry_id();
            const bool was_tracking = w.is_tracking();
            w.on_quit();
            if (was_tracking && id) {
                ended_by_user.insert(*id, server_time::format(agent_clock::now_utc()));
            }
            destroy_window();
            boot();
        } else {
            // Killed: nothing more is written; a new run finds what it left.
            repair_store();
            destroy_window();
            clock->advance_secs(roll(2) == 0 ? 30 : 900);
            boot();
        }
    }

    // The server up, the store writable, and a drain; the other device stops.
    set_down(false);
    set_marking_fails(false);
    repair_store();
    window().stop_tracking(false);
    for (const qint64 theirs : their_entries) {
        other_device->stop_tracking(theirs);
    }
    destroy_window();
    boot();
    for (int pass = 0; pass < 40; ++pass) {
        const PendingCounts left = window().db().pending_counts(uid());
        if (left.entries_waiting + left.entries_refused + left.screenshots_waiting +
                left.screenshots_refused ==
            0) {
            break;
        }
        clock->advance_secs(OfflineDatabase::longest_refusal_pause_s + 1);
        window().sync_worker().run_pass();
    }
    const PendingCounts left = window().db().pending_counts(uid());
    EXPECT_EQ(left.entries_waiting + left.entries_refused, 0) << "seed " << seed;
    EXPECT_EQ(left.screenshots_waiting + left.screenshots_refused, 0) << "seed " << seed;

    // Local sessions from the store: start and stop rows by local id.
    struct Session {
        QString start;
        QString end;
        qint64 server_entry = 0;
        int starts = 0;
        int stops = 0;
    };
    QMap<QString, Session> sessions;
    for (const StoredEntry& row : stored_entries()) {
        ASSERT_TRUE(row.local_entry_id) << "seed " << seed << ": a row without its session";
        Session& s = sessions[*row.local_entry_id];
        if (row.action == QLatin1String("start")) {
            ++s.starts;
            s.start = server_text(row.data);
            s.server_entry = row.server_entry_id.value_or(0);
        } else {
            ++s.stops;
            s.end = server_text(row.data);
        }
    }
    const QList<FakeEntry> entries = server().entries();
    QSet<qint64> claimed;
    qint64 true_seconds = 0;
    qint64 error_seconds = 0;
    for (auto it = sessions.cbegin(); it != sessions.cend(); ++it) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", session " << it.key().toStdString());
        const Session& s = it.value();
        EXPECT_EQ(s.starts, 1);
        EXPECT_EQ(s.stops, 1);
        const qint64 worked = std::max<qint64>(0, server_span(s.start, s.end));
        true_seconds += worked;
        const std::optional<FakeEntry> e =
            s.server_entry != 0 ? server().entry(s.server_entry) : std::nullopt;
        if (current_module) {
            ASSERT_NE(s.server_entry, 0);
            ASSERT_TRUE(e);
        }
        if (!e) {
            error_seconds += worked; // none of it reached the server
            continue;
        }
        EXPECT_FALSE(claimed.contains(s.server_entry)) << "two sessions, one entry";
        claimed.insert(s.server_entry);
        error_seconds += std::abs(server_span(e->start_time, e->end_time) - worked);
        if (!current_module) {
            continue; // its times are the moments of delivery
        }
        EXPECT_EQ(e->start_time.toStdString(), s.start.toStdString());
        if (taken_away.contains(it.key())) {
            // Closed on the server by the other device's start, before this
            // machine noticed and ended the session.
            EXPECT_LE(e->end_time.toStdString(), s.end.toStdString());
            continue;
        }
        EXPECT_EQ(e->end_time.toStdString(), s.end.toStdString());
        if (ended_by_user.contains(it.key())) {
            EXPECT_EQ(e->end_time.toStdString(), ended_by_user.value(it.key()).toStdString())
                << "a live session shortened";
        }
    }
    // Entries no session of this machine holds. The older module cannot
    // recognise a start delivered again after a run that could not record
    // the first delivery: such a copy opens and closes at once and pays
    // nothing; one that holds time is a fault on either module.
    qsizetype extra = 0;
    qsizetype empty_copies = 0;
    for (const FakeEntry& e : entries) {
        EXPECT_FALSE(e.end_time.isEmpty()) << "seed " << seed << ": entry " << e.id << " runs on";
        if (claimed.contains(e.id) || their_entries.contains(e.id)) {
            continue;
        }
        const bool empty = server_span(e.start_time, e.end_time) == 0;
        (current_module || !empty ? extra : empty_copies) += 1;
        if (current_module || !empty) {
            std::printf("seed %u: entry %lld held by no session\n", seed,
                        static_cast<long long>(e.id));
        }
        error_seconds += server_span(e.start_time, e.end_time);
    }
    EXPECT_EQ(extra, 0) << "seed " << seed << ": entries no session made";
    if (!current_module) {
        std::printf("session soak (older module), seed %u: %lld empty copies\n", seed,
                    static_cast<long long>(empty_copies));
    }
    std::printf("session soak (%s module), seed %u: hours error %.2f %% (%lld s off in %lld s)\n",
                current_module ? "current" : "older", seed,
                true_seconds > 0
                    ? 100.0 * static_cast<double>(error_seconds) / static_cast<double>(true_seconds)
                    : 0.0,
                static_cast<long long>(error_seconds), static_cast<long long>(true_seconds));
    std::printf("session soak: %d steps, %lld sessions, %lld server entries, %lld screenshots\n",
                steps, static_cast<long long>(sessions.size()),
                static_cast<long long>(entries.size()),
                static_cast<long long>(server().screenshots().size()));
    if (HasFailure()) {
        // What a replay of the seed needs to see: the store's rows and the server's entries.
        for (const StoredEntry& row : stored_entries()) {
            std::printf("row %s %s server=%lld synced=%d %s\n", qPrintable(row.action),
                        qPrintable(row.local_entry_id.value_or(QString())),
                        static_cast<long long>(row.server_entry_id.value_or(0)), row.synced,
                        QJsonDocument(row.data).toJson(QJsonDocument::Compact).constData());
        }
        for (const FakeEntry& e : entries) {
            std::printf("entry %lld %s %s .. %s\n", static_cast<long long>(e.id),
                        qPrintable(e.local_entry_id), qPrintable(e.start_time),
                        qPrintable(e.end_time));
        }
    }
    if (!current_module) {
        return; // that module drops image_sha256: a repeated upload is a second record
    }
    QSet<QString> shots;
    for (const FakeScreenshot& shot : server().screenshots()) {
        const QString key = QString::number(shot.entry_id) + QLatin1Char('/') + shot.image;
        EXPECT_FALSE(shots.contains(key))
            << "seed " << seed << ": screenshot " << shot.id << " uploaded twice";
        shots.insert(key);
        EXPECT_TRUE(claimed.contains(shot.entry_id)) << "seed " << seed;
        EXPECT_FALSE(their_entries.contains(shot.entry_id)) << "a shot on the other device's entry";
    }
}

} // namespace

// The tracking session on its own, without a window: its states and signals,
// the rows a start and a stop leave in the real store, the online start and
// stop against the fake Odoo server, adoption, and today's total around
// midnight.
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/support/file_override.h"
#include "tests/support/manual_clock.h"
#include "tests/ui/tracking/stored_entries.h"
#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/tracking/tracking_session.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <memory>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using State = TrackingSession::State;
using Transition = std::pair<State, State>; // to, from

const QDate today(2026, 12, 20);

QJsonObject task(qint64 id, const QString& name, qint64 project_id = 0,
                 const QString& project = QString())
{
    QJsonObject record{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    record[QStringLiteral("project_id")] =
        project.isEmpty() ? QJsonValue(false) : QJsonValue(QJsonArray{project_id, project});
    return record;
}

// The server's form of a local moment (the process runs in UTC).
QString server_time(const QDateTime& local)
{
    return local.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Records every state change of a session as (state, previous).
class StateLog final {
public:
    explicit StateLog(TrackingSession& session)
    {
        QObject::connect(
            &session, &TrackingSession::state_changed,
            [this](State state, State previous) { seen.emplace_back(state, previous); });
    }
    std::vector<Transition> seen;
};

class TrackingSessionTest : public ::testing::Test {
protected:
    const QJsonObject landing =
        task(11, QStringLiteral("Landing page"), 3, QStringLiteral("Website"));

    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        qputenv("TZ", "UTC");
        tzset();
        clock.emplace(QDateTime(today, QTime(9, 0)));
    }

    FakeOdooServer& server()
    {
        if (!server_) {
            server_ = std::make_unique<FakeOdooServer>();
            uid_ = server_->add_user(QStringLiteral("demo"), QStringLiteral("demo"),
                                     QStringLiteral("Demo User"));
        }
        return *server_;
    }

    std::unique_ptr<OdooAPI> signed_in_client()
    {
        auto client = std::make_unique<OdooAPI>(server().url(), QStringLiteral("demo"),
                                                QStringLiteral("demo"), QStringLiteral("odoo"));
        EXPECT_TRUE(client->authenticate());
        client->is_online = true;
        return client;
    }

    static std::unique_ptr<OdooAPI> offline_client()
    {
        auto client = std::make_unique<OdooAPI>(
            QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()),
            QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("odoo"));
        client->uid = 7;
        client->is_online = false;
        return client;
    }

    // A session with `client` on a fresh store (the one before is dropped).
    TrackingSession& make_session(std::unique_ptr<OdooAPI> client)
    {
        session_.reset();
        db_.reset();
        api_ = std::move(client);
        db_ = std::make_unique<OfflineDatabase>(store_path());
        session_ = std::make_unique<TrackingSession>(*api_, *db_, config);
        return *session_;
    }

    // A signed-in session, with a task of the demo user on the server.
    TrackingSession& online_session()
    {
        const qint64 project = server().add_project(QStringLiteral("Website"));
        server_task_id =
            server().add_task(QStringLiteral("Landing page"), project, {session_user()});
        server_task = task(server_task_id, QStringLiteral("Landing page"), project,
                           QStringLiteral("Website"));
        auto& session = make_session(signed_in_client());
        server().clear_requests();
        return session;
    }

    // The demo user's id (starts the server).
    qint64 session_user()
    {
        server();
        return uid_;
    }

    // The session's client and store, for a worker beside it.
    OdooAPI* signed_in_api() { return api_.get(); }
    OfflineDatabase& database() { return *db_; }

    QString store_path() const
    {
        return temp.filePath(QStringLiteral("store_%1.db").arg(store_number_));
    }
    // The next make_session uses a store of its own.
    void next_store() { ++store_number_; }
    QList<StoredEntry> stored_entries() const { return read_stored_entries(store_path()); }

    QTemporaryDir temp;
    std::optional<agent_clock::ManualClock> clock;
    QJsonObject config;
    qint64 server_task_id = 0;
    QJsonObject server_task;

private:
    std::unique_ptr<FakeOdooServer> server_;
    qint64 uid_ = 0;
    int store_number_ = 0;
    std::unique_ptr<OdooAPI> api_;
    std::unique_ptr<OfflineDatabase> db_;
    std::unique_ptr<TrackingSession> session_;
};

TEST_F(TrackingSessionTest, StartAndStopPassThroughTheirStatesAndAskForTheFinalScreenshot)
{
    auto& session = make_session(offline_client());
    StateLog log(session);
    std::vector<bool> tracking_at_final_shot;
    QObject::connect(&session, &TrackingSession::final_screenshot_due,
                     [&] { tracking_at_final_shot.push_back(session.is_tracking()); });

    session.select_task(landing);
    session.start();
    EXPECT_EQ(log.seen, (std::vector<Transition>{{State::Starting, State::Stopped},
                                                 {State::Running, State::Starting}}));
    EXPECT_EQ(session.state(), State::Running);
    EXPECT_TRUE(session.is_tracking());

    log.seen.clear();
    session.stop(true);
    EXPECT_EQ(tracking_at_final_shot, std::vector<bool>{true}) << "asked while still running";
    EXPECT_EQ(log.seen, (std::vector<Transition>{{State::Stopping, State::Running},
                                                 {State::Stopped, State::Stopping}}));
    EXPECT_FALSE(session.is_tracking());

    // Without a final screenshot, none is asked for.
    session.start();
    session.stop(false);
    EXPECT_EQ(tracking_at_final_shot.size(), 1U);
}

TEST_F(TrackingSessionTest, StartWithoutTaskOnlySaysSo)
{
    auto& session = make_session(offline_client());
    StateLog log(session);
    QSignalSpy missing(&session, &TrackingSession::no_task_selected);

    session.start();

    EXPECT_EQ(missing.count(), 1);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_FALSE(session.local_entry_id().has_value());
    EXPECT_TRUE(stored_entries().isEmpty());
}

TEST_F(TrackingSessionTest, OfflineStartWritesTheStartRowUnderAFreshLocalId)
{
    auto& session = make_session(offline_client());
    QSignalSpy written(&session, &TrackingSession::row_written);
    session.select_task(landing);
    session.start();

    const QString first_id = QStringLiteral("local_") %
                             QString::number(QDateTime(today, QTime(9, 0)).toSecsSinceEpoch());
    EXPECT_EQ(session.local_entry_id(), first_id);
    EXPECT_FALSE(session.entry_id().has_value());
    EXPECT_EQ(session.start_time(), QDateTime(today, QTime(9, 0)));
    EXPECT_EQ(session.current_project(), landing);
    EXPECT_EQ(written.count(), 1);

    // A second start in the same second: the old session stops, the new one
    // gets an id of its own.
    session.start();
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].action, QStringLiteral("start"));
    EXPECT_EQ(rows[0].local_entry_id, first_id);
    EXPECT_EQ(rows[0].user_id, 7);
    EXPECT_EQ(rows[0].data,
              (QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T09:00:00")},
                           {QStringLiteral("task_id"), 11},
                           {QStringLiteral("project_id"), 3}}));
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_EQ(rows[1].local_entry_id, first_id);
    EXPECT_EQ(rows[2].local_entry_id, first_id % QStringLiteral("_1"));
    EXPECT_EQ(session.local_entry_id(), first_id % QStringLiteral("_1"));
}

TEST_F(TrackingSessionTest, ProductivityAndDurationOfTheStopRow)
{
    struct Case {
        qint64 active;
        qint64 elapsed; // 0: stopped before the first refresh
        int productivity;
    };
    const Case cases[] = {{90, 120, 75}, {130, 120, 100}, {0, 0, 0}, {1, 3, 33}, {0, 60, 0}};
    auto& session = make_session(offline_client());
    session.select_task(landing);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << "/" << c.elapsed);
        session.start();
        clock->advance_secs(c.elapsed);
        if (c.elapsed > 0) {
            EXPECT_EQ(session.refresh_elapsed(), c.elapsed);
        }
        for (qint64 i = 0; i < c.active; ++i) {
            session.count_active_second();
        }
        session.stop(false);
        const QJsonObject stop = stored_entries().last().data;
        EXPECT_EQ(stop.value(QStringLiteral("duration")).toInt(), c.elapsed);
        EXPECT_EQ(stop.value(QStringLiteral("productivity")).toInt(), c.productivity);
        clock->advance_secs(10);
    }
}

TEST_F(TrackingSessionTest, StopWithoutSessionWritesNothing)
{
    auto& session = make_session(offline_client());
    StateLog log(session);
    QSignalSpy final_shots(&session, &TrackingSession::final_screenshot_due);
    session.stop(true);
    session.stop(false);
    EXPECT_TRUE(stored_entries().isEmpty());
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(final_shots.count(), 0);

    // Nor after a session that ran and stopped: its total stays as it was.
    session.select_task(landing);
    session.start();
    clock->advance_secs(50);
    session.refresh_elapsed();
    session.stop(false);
    const qsizetype rows_after_session = stored_entries().size();
    session.stop(true);
    session.stop(false);
    EXPECT_EQ(stored_entries().size(), rows_after_session);
    EXPECT_EQ(session.today_seconds(), 50);
    EXPECT_EQ(final_shots.count(), 0);
}

TEST_F(TrackingSessionTest, AClockSetBackNeverMakesTheSessionNegative)
{
    auto& session = make_session(offline_client());
    session.select_task(landing);
    session.start();
    clock->advance_secs(-3600);
    EXPECT_EQ(session.refresh_elapsed(), 0);
}

// The wall clock set while an offline session runs: the header keeps
// counting and the stop row records the time that passed, not the step.
TEST_F(TrackingSessionTest, AClockStepEntersNeitherTheElapsedTimeNorTheStop)
{
    for (const qint64 step_s : {600, -600}) {
        SCOPED_TRACE(step_s);
        next_store();
        auto& session = make_session(offline_client());
        session.select_task(landing);
        session.start();
        clock->advance_secs(20);
        clock->step_ms(step_s * 1000);
        clock->advance_secs(15);
        EXPECT_FALSE(session.check_sleep_gap());
        EXPECT_EQ(session.refresh_elapsed(), 35);
        session.stop(false);
        const QList<StoredEntry> rows = stored_entries();
        ASSERT_EQ(rows.size(), 2);
        const auto recorded = [](const StoredEntry& row) {
            return QDateTime::fromString(row.data.value(QStringLiteral("timestamp")).toString(),
                                         Qt::ISODate);
        };
        EXPECT_EQ(recorded(rows[0]).secsTo(recorded(rows[1])), 35);
        EXPECT_EQ(rows[1].data.value(QStringLiteral("duration")).toInt(), 35);
    }
}

TEST_F(TrackingSessionTest, AdoptionIsIgnoredWhileRunningOrWithoutEntryId)
{
    auto& session = make_session(offline_client());
    StateLog log(session);
    const QString started = QStringLiteral("2026-12-20 08:00:00");
    session.adopt(QJsonObject{{QStringLiteral("start_time"), started}});
    session.adopt(QJsonObject{});
    EXPECT_FALSE(session.is_tracking());
    EXPECT_TRUE(log.seen.empty());

    session.select_task(landing);
    session.start();
    session.adopt(
        QJsonObject{{QStringLiteral("entry_id"), 42}, {QStringLiteral("start_time"), started}});
    EXPECT_FALSE(session.entry_id().has_value());
    EXPECT_EQ(session.start_time(), QDateTime(today, QTime(9, 0)));

    // A start time that does not read: the session counts from now.
    session.stop(false);
    clock->advance_secs(60);
    log.seen.clear();
    session.adopt(
        QJsonObject{{QStringLiteral("entry_id"), 43}, {QStringLiteral("start_time"), 17}});
    EXPECT_EQ(session.entry_id(), 43);
    EXPECT_EQ(session.start_time(), QDateTime(today, QTime(9, 1)));
    EXPECT_FALSE(session.local_entry_id().has_value());
    EXPECT_EQ(log.seen, (std::vector<Transition>{{State::Running, State::Stopped}}));
}

TEST_F(TrackingSessionTest, FailedStartRecoversTheServersActiveSession)
{
    auto& session = online_session();
    FakeEntry running;
    running.user_id = session_user();
    running.start_time = QStringLiteral("2026-12-20 08:59:00");
    const qint64 running_id = server().add_entry(running);
    server().inject(QStringLiteral("/api/time-tracking/start"), FakeFault::http_status(500));
    session.select_task(server_task);

    testing::internal::CaptureStdout();
    session.start();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(session.entry_id(), running_id);
    EXPECT_NE(out.find("Start failed/ambiguous. Checking active session..."), std::string::npos);
    EXPECT_NE(out.find("Self-Healed: Recovered entry " + std::to_string(running_id)),
              std::string::npos);
    EXPECT_EQ(server().requests_to(QStringLiteral("/api/time-tracking/active")).size(), 1);
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].synced);
    EXPECT_EQ(rows[0].server_entry_id, running_id);
}

TEST_F(TrackingSessionTest, FailedStartWithoutActiveSessionRunsLocalOnly)
{
    auto& session = online_session();
    server().inject(QStringLiteral("/api/time-tracking/start"), FakeFault::http_status(502));
    session.select_task(server_task);

    session.start();

    EXPECT_TRUE(session.is_tracking());
    EXPECT_FALSE(session.entry_id().has_value());
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].synced);
    EXPECT_FALSE(rows[0].server_entry_id.has_value());

    // Without a server entry the stop is not sent; it is queued.
    server().clear_requests();
    session.stop(false);
    EXPECT_TRUE(server().requests_to(QStringLiteral("/api/time-tracking/stop")).isEmpty());
    EXPECT_FALSE(stored_entries().last().synced);
}

TEST_F(TrackingSessionTest, FailedOnlineStopIsQueuedWithTheServerEntry)
{
    auto& session = online_session();
    session.select_task(server_task);
    session.start();
    ASSERT_TRUE(session.entry_id().has_value());
    const qint64 server_entry = *session.entry_id();
    server().inject(QStringLiteral("/api/time-tracking/stop"), FakeFault::http_status(500));

    session.stop(false);

    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[1].synced);
    EXPECT_EQ(rows[1].server_entry_id, server_entry);
}

// Yesterday's half hour is today's total until midnight; the next sleep
// check after it takes the new day's.
TEST_F(TrackingSessionTest, TodaysTotalFollowsTheDayChange)
{
    clock->set(QDateTime(today.addDays(-1), QTime(23, 0)));
    auto& session = make_session(offline_client());
    session.select_task(landing);
    session.start();
    clock->advance_secs(1800);
    session.stop(false);
    clock->set(QDateTime(today.addDays(-1), QTime(23, 59, 58)));
    session.load_today_stats();
    ASSERT_EQ(session.today_seconds(), 1800);
    session.check_sleep_gap(); // the half hour since the session was made
    QSignalSpy loaded(&session, &TrackingSession::today_loaded);

    clock->advance_secs(1);
    EXPECT_FALSE(session.check_sleep_gap());
    EXPECT_EQ(loaded.count(), 0);
    clock->advance_secs(5);
    EXPECT_FALSE(session.check_sleep_gap());
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.takeFirst().at(0).toLongLong(), 0);
    EXPECT_EQ(session.today_seconds(), 0);
    EXPECT_FALSE(session.check_sleep_gap());
    EXPECT_EQ(loaded.count(), 0) << "once a day";
}

// The server's today total counts only entries that began today: a session
// begun before midnight is not in it, so nothing of it is taken off.
TEST_F(TrackingSessionTest, TodayFromAServerTotalAroundMidnight)
{
    struct Case {
        const char* name;
        QTime started; // before 06:00: today, else yesterday
        bool online;   // the server holds the session
        bool adopted;  // the total came first, the server's session after
        qint64 server_total;
        qint64 today; // today_seconds once both are in
    };
    const QDateTime now(today, QTime(0, 30));
    const Case cases[] = {
        {"the midnight crossing against a server total", QTime(23, 30), true, false, 3600, 3600},
        {"the midnight crossing, adopted after the total", QTime(23, 30), true, true, 3600, 3600},
        {"a session begun today", QTime(0, 10), true, false, 3600, 3600 - 20 * 60},
        {"a session begun today, adopted after the total", QTime(0, 10), true, true, 3600,
         3600 - 20 * 60},
        {"a session the server does not hold", QTime(0, 10), false, false, 3600, 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        next_store();
        const QDateTime started(c.started.hour() < 6 ? today : today.addDays(-1), c.started);
        clock->set(started);
        auto& session = c.online ? online_session() : make_session(offline_client());
        if (c.adopted) {
            clock->set(now);
            session.on_stats_loaded(c.server_total);
            FakeEntry running;
            running.user_id = session_user();
            running.start_time = server_time(started);
            const qint64 entry = server().add_entry(running);
            session.adopt(QJsonObject{{QStringLiteral("entry_id"), entry},
                                      {QStringLiteral("start_time"), server_time(started)}});
            ASSERT_TRUE(session.is_tracking());
        } else {
            session.select_task(c.online ? server_task : landing);
            session.start();
            ASSERT_EQ(session.entry_id().has_value(), c.online);
            clock->set(now);
            QSignalSpy loaded(&session, &TrackingSession::today_loaded);
            session.on_stats_loaded(c.server_total);
            ASSERT_EQ(loaded.count(), 1);
            EXPECT_EQ(loaded.at(0).at(0).toLongLong(), c.today);
        }
        EXPECT_EQ(session.today_seconds(), c.today);
    }
}

TEST_F(TrackingSessionTest, IdleAndSleepAndLockStops)
{
    struct Case {
        const char* name;
        std::optional<int> idle_minutes; // configuration; none: the default
        std::function<bool(TrackingSession&, agent_clock::ManualClock&)> event;
        bool stops;
        int final_screenshots;
    };
    const Case cases[] = {
        {"idle past the default limit", std::nullopt,
         [](TrackingSession& s, agent_clock::ManualClock&) { return s.stop_if_idle(300.5); }, true,
         1},
        {"idle within the default limit", std::nullopt,
         [](TrackingSession& s, agent_clock::ManualClock&) { return s.stop_if_idle(299); }, false,
         0},
        {"idle past a one-minute limit", 1,
         [](TrackingSession& s, agent_clock::ManualClock&) { return s.stop_if_idle(61); }, true, 1},
        {"a gap of over a minute between sleep checks", std::nullopt,
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(61);
             return s.check_sleep_gap();
         },
         true, 1},
        {"a gap of half a minute", std::nullopt,
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(30);
             return s.check_sleep_gap();
         },
         false, 0},
        {"a clock set back", std::nullopt,
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(-3600);
             return s.check_sleep_gap();
         },
         false, 0},
        {"a clock set ten minutes forward (NTP)", std::nullopt,
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(5);
             c.step_ms(600'000);
             return s.check_sleep_gap();
         },
         false, 0},
        {"the session locked", std::nullopt,
         [](TrackingSession& s, agent_clock::ManualClock&) {
             s.stop_for_lock();
             return true;
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        next_store();
        config = c.idle_minutes ? QJsonObject{{QStringLiteral("idle_minutes"), *c.idle_minutes}}
                                : QJsonObject{};
        auto& session = make_session(offline_client());
        session.select_task(landing);
        session.start();
        QSignalSpy final_shots(&session, &TrackingSession::final_screenshot_due);

        EXPECT_EQ(c.event(session, *clock), c.stops);

        EXPECT_EQ(session.is_tracking(), !c.stops);
        EXPECT_EQ(final_shots.count(), c.final_screenshots);
        EXPECT_EQ(stored_entries().size(), c.stops ? 2 : 1);
    }
}

TEST_F(TrackingSessionTest, NoPresenceStopWithoutASession)
{
    auto& session = make_session(offline_client());
    StateLog log(session);
    EXPECT_FALSE(session.stop_if_idle(1e9));
    session.stop_for_lock();
    clock->advance_secs(3600);
    EXPECT_TRUE(session.check_sleep_gap()) << "the sleep is seen all the same";
    EXPECT_TRUE(log.seen.empty());
    EXPECT_TRUE(stored_entries().isEmpty());
}

TEST_F(TrackingSessionTest, RecoveryStopsThePreviousRunsSessionAtItsLastAliveMoment)
{
    {
        // The previous run: a session started at 08:00, last alive at 08:30.
        OfflineDatabase earlier(store_path());
        clock->set(QDateTime(today, QTime(8, 0)));
        earlier.add_entry(
            QStringLiteral("start"), QStringLiteral("local_1"),
            QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T08:00:00")},
                        {QStringLiteral("task_id"), 11}},
            7);
        clock->set(QDateTime(today, QTime(8, 30)));
        auto& run = make_session(offline_client());
        run.mark_alive();
    }
    clock->set(QDateTime(today, QTime(9, 0)));
    auto& session = make_session(offline_client());
    EXPECT_EQ(session.last_alive_time(),
              static_cast<double>(QDateTime(today, QTime(9, 0)).toSecsSinceEpoch()));

    session.recover_unfinished_sessions();

    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_EQ(rows[1].local_entry_id, QStringLiteral("local_1"));
    EXPECT_EQ(rows[1].data,
              (QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T08:30:00")},
                           {QStringLiteral("duration"), 30 * 60},
                           {QStringLiteral("productivity"), 0}}));
    EXPECT_FALSE(session.is_tracking());
    // Nothing was left for adoption.
    session.finish_recovery();
    EXPECT_EQ(stored_entries().size(), 2);
}

} // namespace

namespace {

class TrackingSessionEndsTest : public TrackingSessionTest {
protected:
    // The server's record of the entry the session ran.
    FakeEntry server_entry_of(std::optional<qint64> id)
    {
        const auto entry = id ? server().entry(*id) : std::nullopt;
        EXPECT_TRUE(entry.has_value());
        return entry.value_or(FakeEntry{});
    }
};

// Every way a session ends: the entry's end on the server and on the stop row
// is the earliest of the stop, the moment the caller names and the last alive
// moment before a gap.
TEST_F(TrackingSessionEndsTest, TheEntryEndsAtTheEarliestKnownEnd)
{
    struct Case {
        const char* name;
        std::function<void(TrackingSession&, agent_clock::ManualClock&)> end;
        qint64 worked; // seconds from the start to the recorded end
    };
    const Case cases[] = {
        {"a plain stop",
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(40);
             s.stop(true);
         },
         40},
        {"a stop dated back",
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(100);
             s.stop(true, c.value().addSecs(-60));
         },
         40},
        {"a stop dated ahead of now",
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(30);
             s.stop(false, c.value().addSecs(600));
         },
         30},
        {"a stop dated before the start",
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(30);
             s.stop(false, c.value().addSecs(-3600));
         },
         0},
        {"a sleep after 8 s of work",
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(8);
             s.check_sleep_gap();
             c.advance_secs(75);
             EXPECT_TRUE(s.check_sleep_gap());
         },
         8},
        {"a stalled event loop",
         [](TrackingSession& s, agent_clock::ManualClock& c) {
             c.advance_secs(20);
             const QDateTime alive = c.value();
             c.advance_secs(300);
             s.stop_after_gap(alive);
         },
         20},
    };
    // One server for every case: each starts an hour later, under a local id of its own.
    QDateTime nine(today, QTime(8, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        next_store();
        nine = nine.addSecs(3600);
        clock->set(nine);
        auto& session = online_session();
        session.check_sleep_gap();
        session.select_task(server_task);
        session.start();
        const std::optional<qint64> entry = session.entry_id();
        c.end(session, *clock);
        ASSERT_FALSE(session.is_tracking());

        const QDateTime end = nine.addSecs(c.worked);
        EXPECT_EQ(server_entry_of(entry).end_time, server_time(end));
        const QJsonObject stop = stored_entries().last().data;
        EXPECT_EQ(stop.value(QStringLiteral("duration")).toInt(), c.worked);
        EXPECT_EQ(stop.value(QStringLiteral("timestamp")).toString(), end.toString(Qt::ISODate));
        EXPECT_TRUE(stored_entries().last().synced);
    }
}

// A start dated back (an idle stretch counted as work) reaches the server and
// the start row with that moment; a live start also carries its local id, so
// a server that handles it late still dates it when the user started.
TEST_F(TrackingSessionEndsTest, AStartCarriesItsMomentAndLocalId)
{
    // One server for every case: each starts an hour later, under a local id of its own.
    QDateTime nine(today, QTime(8, 0));
    for (const std::optional<qint64> shift :
         {std::optional<qint64>(), std::optional<qint64>(-120), std::optional<qint64>(3600)}) {
        nine = nine.addSecs(3600);
        const std::optional<QDateTime> started_at =
            shift ? std::optional<QDateTime>(nine.addSecs(*shift)) : std::nullopt;
        SCOPED_TRACE(started_at ? started_at->toString(Qt::ISODate).toStdString() : "now");
        next_store();
        clock->set(nine);
        auto& session = online_session();
        session.select_task(server_task);
        session.start(started_at);
        const QDateTime expected = started_at && *started_at < nine ? *started_at : nine;
        EXPECT_EQ(session.start_time(), expected);
        EXPECT_EQ(server_entry_of(session.entry_id()).start_time, server_time(expected));
        const auto starts = server().requests_to(QStringLiteral("/api/time-tracking/start"));
        ASSERT_EQ(starts.size(), 1);
        const QJsonObject params = starts[0].params;
        EXPECT_EQ(params.value(QStringLiteral("local_entry_id")).toString(),
                  session.local_entry_id());
        EXPECT_EQ(stored_entries().first().data.value(QStringLiteral("timestamp")).toString(),
                  expected.toString(Qt::ISODate));
        session.stop(false);
    }
}

// The server started the entry later than this machine did (its start was
// handled late, or moved in the web): the stop's end lies before that start,
// is refused, and goes again at once without an end, so nothing runs on.
TEST_F(TrackingSessionEndsTest, AStopRefusedAsBeforeTheStartGoesAgainWithoutAnEnd)
{
    auto& session = online_session();
    FakeEntry late;
    late.user_id = session_user();
    late.start_time = server_time(clock->value().addSecs(30));
    const qint64 id = server().add_entry(late);
    session.adopt(QJsonObject{{QStringLiteral("entry_id"), id},
                              {QStringLiteral("start_time"), server_time(clock->value())}});
    ASSERT_TRUE(session.is_tracking());
    clock->advance_secs(40);
    session.stop(false, clock->value().addSecs(-20));

    const auto stops = server().requests_to(QStringLiteral("/api/time-tracking/stop"));
    ASSERT_EQ(stops.size(), 2);
    EXPECT_TRUE(stops[0].params.contains(QStringLiteral("end_time")));
    EXPECT_FALSE(stops[1].params.contains(QStringLiteral("end_time")));
    EXPECT_EQ(server_entry_of(id).end_time, server_time(clock->value()));
    EXPECT_TRUE(stored_entries().last().synced);
}

// The stop row is in the store while the direct stop waits for its answer
// (a crash or a forced end then still has it), and a sync pass meanwhile
// leaves it alone: the stop reaches the server once, and its row is synced.
TEST_F(TrackingSessionEndsTest, TheStopRowIsWrittenBeforeTheDirectStopAndGoesOnce)
{
    const QString stop_path = QStringLiteral("/api/time-tracking/stop");
    auto& session = online_session();
    SyncWorker worker(*signed_in_api(), database());
    session.select_task(server_task);
    session.start();
    ASSERT_TRUE(session.entry_id().has_value());
    const qint64 entry = *session.entry_id();
    clock->advance_secs(60);
    server().inject(stop_path, FakeFault::hold());
    QList<StoredEntry> while_waiting;
    std::thread meanwhile([&] {
        // Until the server holds the direct stop (bounded, so a stop that
        // never comes fails the checks below instead of hanging).
        for (int i = 0; i < 2000 && server().requests_to(stop_path).isEmpty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        while_waiting = read_stored_entries(store_path());
        worker.sync_entries();
        server().release_held();
    });

    session.stop(false);
    meanwhile.join();

    ASSERT_EQ(while_waiting.size(), 2);
    EXPECT_EQ(while_waiting[1].action, QStringLiteral("stop"));
    EXPECT_FALSE(while_waiting[1].synced);
    EXPECT_EQ(while_waiting[1].server_entry_id, entry);
    EXPECT_EQ(server().requests_to(stop_path).size(), 1) << "the stop went twice";
    EXPECT_FALSE(server_entry_of(entry).end_time.isEmpty());
    const QList<StoredEntry> rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[1].synced);
}

} // namespace

namespace {

// The same user starts a task on a second device: the server closes this
// machine's entry. The next pass of the worker notices; the session stops
// here without a stop of its own, says why, and adopts neither entry.
TEST_F(TrackingSessionEndsTest, AnEntryStoppedByAnotherDeviceStopsTheSessionHere)
{
    auto& session = online_session();
    SyncWorker worker(*signed_in_api(), database());
    session.set_sync_worker(&worker);
    QObject::connect(&worker, &SyncWorker::watched_entry_gone, &session,
                     &TrackingSession::on_server_entry_gone);
    QSignalSpy notices(&session, &TrackingSession::session_notice);
    session.select_task(server_task);
    session.start();
    const std::optional<qint64> ours = session.entry_id();
    ASSERT_TRUE(ours.has_value());

    worker.run_pass();
    EXPECT_TRUE(session.is_tracking()) << "still ours";

    clock->advance_secs(60);
    auto other_device = signed_in_client();
    const auto theirs = other_device->start_tracking(server_task_id, std::nullopt);
    ASSERT_TRUE(theirs && theirs->value(QStringLiteral("success")).toBool());
    const qint64 their_entry =
        theirs->value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id")).toInt();
    server().clear_requests();
    clock->advance_secs(5);
    worker.run_pass();

    EXPECT_FALSE(session.is_tracking());
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), TrackingSession::stopped_on_server_message);
    EXPECT_TRUE(server().requests_to(QStringLiteral("/api/time-tracking/stop")).isEmpty());
    EXPECT_TRUE(server().entry(their_entry)->end_time.isEmpty()) << "theirs runs on";
    EXPECT_TRUE(stored_entries().last().synced) << "nothing left to send for ours";

    session.adopt(QJsonObject{{QStringLiteral("entry_id"), their_entry},
                              {QStringLiteral("start_time"), server_time(clock->value())}});
    EXPECT_FALSE(session.is_tracking());
    worker.run_pass();
    EXPECT_TRUE(server().requests_to(QStringLiteral("/api/time-tracking/stop")).isEmpty());
}

// A previous run that died (kill -9, a crash) left a session open. Past a
// short gap the session ended at the last alive moment, whatever the idle
// limit, and the window is told when; within it the session may go on.
TEST_F(TrackingSessionEndsTest, ACrashGapIsNotPaid)
{
    struct Case {
        const char* name;
        qint64 gap; // seconds from the last alive moment to the restart
        bool stopped;
    };
    const Case cases[] = {{"a restart three minutes later", 180, true},
                          {"a restart within seconds", 20, false}};
    QDateTime started(today, QTime(8, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        next_store();
        started = started.addSecs(3600);
        clock->set(started);
        qint64 entry = 0;
        {
            auto& run = online_session();
            run.select_task(server_task);
            run.start();
            entry = run.entry_id().value_or(0);
            clock->advance_secs(10);
            run.mark_alive();
        }
        clock->advance_secs(c.gap);
        auto& session = make_session(signed_in_client());
        QSignalSpy notices(&session, &TrackingSession::session_notice);
        session.recover_unfinished_sessions();
        session.adopt(QJsonObject{{QStringLiteral("entry_id"), entry},
                                  {QStringLiteral("start_time"), server_time(started)}});

        EXPECT_EQ(session.is_tracking(), !c.stopped);
        if (c.stopped) {
            const StoredEntry stop = stored_entries().last();
            EXPECT_EQ(stop.action, QStringLiteral("stop"));
            EXPECT_EQ(stop.data.value(QStringLiteral("duration")).toInt(), 10);
            ASSERT_EQ(notices.count(), 1);
            EXPECT_EQ(notices.at(0).at(0).toString(),
                      QStringLiteral("Your last session ended at %1, when the agent stopped")
                          .arg(started.toString(QStringLiteral("HH:mm"))));
        } else {
            EXPECT_EQ(notices.count(), 0);
            session.stop(false);
        }
    }
}

} // namespace

namespace {

class ReadOnlyStoreTest : public TrackingSessionEndsTest {
protected:
    void TearDown() override { set_file_override(true); }
};

// The store cannot be written. A session started online, stopped while the
// link was down: its stop lives only in memory, and still reaches the server
// at its recorded moment once the link is back, with the failure told.
TEST_F(ReadOnlyStoreTest, AStopTheStoreCannotKeepStillEndsTheEntry)
{
    {
        OfflineDatabase created(store_path());
    }
    if (geteuid() != 0 || chown(store_path().toUtf8().constData(), 65534, 65534) != 0 ||
        !set_file_override(false)) {
        GTEST_SKIP() << "making a file read-only for this process needs root";
    }
    auto& session = online_session();
    QSignalSpy refused(&session, &TrackingSession::row_refused);
    session.select_task(server_task);
    session.start();
    const std::optional<qint64> entry = session.entry_id();
    ASSERT_TRUE(entry.has_value());
    EXPECT_GE(refused.count(), 1);

    signed_in_api()->is_online = false;
    clock->advance_secs(30);
    const QDateTime stopped = clock->value();
    session.stop(false);
    clock->advance_secs(60);
    signed_in_api()->is_online = true;
    clock->advance_secs(5);
    session.check_sleep_gap();

    EXPECT_EQ(server_entry_of(entry).end_time, server_time(stopped));
    EXPECT_TRUE(stored_entries().isEmpty()) << "the store kept nothing";
}

} // namespace

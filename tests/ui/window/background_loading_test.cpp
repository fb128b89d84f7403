// Background loading: the data loader's pass against the fake server, the
// configuration merge and its stored values, and one pass at a time.
#include "store/database/offline_database.h"
#include "tests/support/fake_desktop.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/presence/idle_dialog.h"
#include "ui/window/data_loader.h"

#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

const QJsonObject landing =
    WindowFixture::task(11, QStringLiteral("Landing page"), 3, QStringLiteral("Website"));
const QString task_query = QStringLiteral("/web/dataset/call_kw/project.task/search_read");

QVariant stored(const QString& key)
{
    return QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("AgentConfig")).value(key);
}

// Waits for the loader's pass and delivers its queued results.
void finish_pass(TimeTrackingMainWindow& window)
{
    window.data_loader().wait();
    QCoreApplication::processEvents();
}

class BackgroundLoadingTest : public WindowFixture {};

TEST_F(BackgroundLoadingTest, ConfigMergeConvertsStoresAndClampsTheInterval)
{
    struct Case {
        QJsonValue received;
        qint64 stored_minutes;
        int used_minutes;
    };
    const Case cases[] = {{0, 0, 5},
                          {10, 10, 10},
                          {2.7, 2, 2},
                          {-4, -4, 5},
                          {QStringLiteral("abc"), 0, 5},
                          {QStringLiteral("7"), 7, 7},
                          {QJsonValue(), 0, 5},
                          {1440, 1440, 1440},
                          // Beyond a day: a day (71,583 minutes once gave a 13 s period).
                          {71583, 71583, 1440},
                          {35792, 35792, 1440},
                          {1e300, 0, 5}};
    auto& window = make_window(offline_client());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored_minutes << "/" << c.used_minutes);
        window._apply_background_config(
            QJsonObject{{QStringLiteral("screenshot_interval"), c.received}});
        EXPECT_EQ(stored(QStringLiteral("screenshot_interval")).toLongLong(), c.stored_minutes);
        EXPECT_EQ(window.config().value(QStringLiteral("screenshot_interval")).toInt(),
                  c.used_minutes);
    }
}

TEST_F(BackgroundLoadingTest, ConfigMergeTakesKnownKeysAsReceivedAndPrintsTheMap)
{
    auto& window = make_window(offline_client());
    testing::internal::CaptureStdout();
    window._apply_background_config(QJsonObject{{QStringLiteral("screenshots"), false},
                                                {QStringLiteral("location"), false},
                                                {QStringLiteral("idle_minutes"), 10},
                                                {QStringLiteral("unknown_key"), 1}});
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(window.config(), (QJsonObject{{QStringLiteral("screenshots"), false},
                                            {QStringLiteral("activity"), true},
                                            {QStringLiteral("location"), false},
                                            {QStringLiteral("idle_minutes"), 10},
                                            {QStringLiteral("screenshot_interval"), 5}}));
    EXPECT_EQ(stored(QStringLiteral("screenshots")).toBool(), false);
    EXPECT_EQ(stored(QStringLiteral("idle_minutes")).toInt(), 10);
    EXPECT_FALSE(stored(QStringLiteral("activity")).isValid()); // not in the answer
    EXPECT_FALSE(stored(QStringLiteral("unknown_key")).isValid());
    EXPECT_NE(out.find("Synced Config from Server: {"), std::string::npos);
    EXPECT_NE(out.find("\"idle_minutes\":10"), std::string::npos);
}

// The idle time policy from the server is kept, and a new window holds it
// before the server answers again.
TEST_F(BackgroundLoadingTest, IdleTimePolicyIsStoredAndReadBackAtConstruction)
{
    {
        auto& first = make_window(offline_client());
        first._apply_background_config(
            QJsonObject{{QStringLiteral("idle_time_policy"), QStringLiteral("discard")}});
        EXPECT_EQ(stored(QStringLiteral("idle_time_policy")).toString(), QStringLiteral("discard"));
        destroy_window();
    }
    auto& next = make_window(offline_client());
    EXPECT_EQ(next.config().value(QStringLiteral("idle_time_policy")).toString(),
              QStringLiteral("discard"));
}

TEST_F(BackgroundLoadingTest, IdleMinutesFromTheServerSetTheNextIdleCheck)
{
    auto& window = make_window(offline_client());
    window._apply_background_config(QJsonObject{{QStringLiteral("idle_minutes"), 10}});
    window.start_task_tracking(landing);
    int dialogs = 0;
    IdleDialog::set_test_responder([&dialogs](IdleDialog& dialog) {
        ++dialogs;
        dialog.reject(); // on break
    });

    double idle = 0;
    fake_desktop().idle_seconds = [&idle] { return idle; };
    for (const double below_limit : {301.0, 599.0, 600.0}) {
        idle = below_limit;
        window.check_idle();
        EXPECT_TRUE(window.is_tracking()) << below_limit;
    }
    idle = 600.5;
    window.check_idle();
    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(dialogs, 1);
    IdleDialog::set_test_responder({});
}

TEST_F(BackgroundLoadingTest, StoredZeroIntervalGivesFiveAfterARestart)
{
    make_window(offline_client())
        ._apply_background_config(QJsonObject{{QStringLiteral("screenshot_interval"), 0}});
    destroy_window();
    auto& restarted = make_window(offline_client());
    EXPECT_EQ(restarted.config().value(QStringLiteral("screenshot_interval")).toInt(), 5);
    EXPECT_EQ(stored(QStringLiteral("screenshot_interval")).toInt(), 0);
}

TEST_F(BackgroundLoadingTest, NewIntervalDuringSessionWaitsForTheNextStart)
{
    auto& window = make_window(offline_client());
    window.start_task_tracking(landing);
    window._apply_background_config(QJsonObject{{QStringLiteral("screenshot_interval"), 10}});
    EXPECT_EQ(window.screenshot_timer()->interval(), 5 * 60 * 1000);
    window.stop_tracking(false);
    clock->advance_secs(5);
    window.start_task_tracking(landing);
    EXPECT_EQ(window.screenshot_timer()->interval(), 10 * 60 * 1000);

    window._apply_background_config(QJsonObject{{QStringLiteral("screenshot_interval"), 71583}});
    window.stop_tracking(false);
    clock->advance_secs(5);
    window.start_task_tracking(landing);
    EXPECT_EQ(window.screenshot_timer()->interval(), 24 * 60 * 60 * 1000);
}

TEST_F(BackgroundLoadingTest, FirstPassBringsTasksTotalConfigAndRunningSession)
{
    const qint64 project = server().add_project(QStringLiteral("Website"));
    const qint64 task_id = server().add_task(QStringLiteral("Home"), project, {uid()});
    server().set_config(QJsonObject{{QStringLiteral("idle_minutes"), 10},
                                    {QStringLiteral("screenshot_interval"), 3}});
    FakeEntry earlier;
    earlier.user_id = uid();
    earlier.task_id = task_id;
    earlier.start_time = QStringLiteral("2026-12-20 07:00:00");
    earlier.end_time = QStringLiteral("2026-12-20 07:20:00");
    server().add_entry(earlier);
    FakeEntry running;
    running.user_id = uid();
    running.task_id = task_id;
    running.start_time = QStringLiteral("2026-12-20 08:00:00");
    const qint64 running_id = server().add_entry(running);
    clock->set(QDateTime(QDate(2026, 12, 20), QTime(9, 30)));

    auto& window = make_window(signed_in_client());
    finish_pass(window);

    // Tasks: cached under the user's key and shown.
    EXPECT_EQ(window.project_list()->count(), 2);
    OfflineDatabase store(store_path());
    EXPECT_EQ(store.get_kv(DataLoader::task_cache_key(uid()))->toArray().size(), 1);
    // Configuration merged.
    EXPECT_EQ(window.config().value(QStringLiteral("idle_minutes")).toInt(), 10);
    EXPECT_EQ(window.config().value(QStringLiteral("screenshot_interval")).toInt(), 3);
    // The running session adopted, with the new interval.
    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(window.entry_id(), running_id);
    EXPECT_EQ(window.screenshot_timer()->interval(), 3 * 60 * 1000);
    // The server's total holds the open session; the label counts it once.
    window.update_display();
    EXPECT_EQ(window.timer_display()->text(), QStringLiteral("01:30:00"));
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 1h 50m 0s"));
}

TEST_F(BackgroundLoadingTest, ServerTotalDuringOwnSessionIsNotCountedTwice)
{
    const qint64 project = server().add_project(QStringLiteral("Website"));
    const qint64 task_id = server().add_task(QStringLiteral("Home"), project, {uid()});
    auto& window = make_window(signed_in_client());
    finish_pass(window);
    window.start_task_tracking(
        task(task_id, QStringLiteral("Home"), project, QStringLiteral("Website")));
    ASSERT_TRUE(window.entry_id().has_value());
    clock->advance_secs(600);
    window.update_display();

    window.load_today_stats(); // the server's total now holds these 600 s
    window.update_display();

    EXPECT_EQ(window.today_seconds(), 0);
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 0h 10m 0s"));
}

TEST_F(BackgroundLoadingTest, FailedConfigAnswerChangesNothing)
{
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("AgentConfig"))
        .setValue(QStringLiteral("screenshot_interval"), 2);
    auto client = signed_in_client();
    server().inject(QStringLiteral("/api/time-tracking/config"), FakeFault::http_status(500));
    server().set_config(QJsonObject{{QStringLiteral("screenshot_interval"), 9}});
    auto& window = make_window(std::move(client));
    finish_pass(window);
    EXPECT_EQ(window.config().value(QStringLiteral("screenshot_interval")).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("screenshot_interval")).toInt(), 2);
}

TEST_F(BackgroundLoadingTest, EmptyTaskAnswerLeavesCacheAndListAlone)
{
    cache_tasks(QJsonArray{landing}, uid());
    auto& window = make_window(signed_in_client()); // the server has no task for the user
    QSignalSpy tasks_spy(&window.data_loader(), &DataLoader::tasks_loaded);
    finish_pass(window);
    EXPECT_EQ(tasks_spy.count(), 0);
    EXPECT_EQ(window.project_list()->count(), 2);
    OfflineDatabase store(store_path());
    EXPECT_EQ(store.get_kv(DataLoader::task_cache_key(uid()))->toArray(), QJsonArray{landing});
}

TEST_F(BackgroundLoadingTest, OfflinePassEmitsNothing)
{
    cache_tasks(QJsonArray{landing}, 7);
    auto client = offline_client(7);
    OdooAPI& api = *client;
    {
        OfflineDatabase store(store_path());
        DataLoader loader(api, store);
        QSignalSpy tasks(&loader, &DataLoader::tasks_loaded);
        QSignalSpy stats(&loader, &DataLoader::stats_loaded);
        QSignalSpy config(&loader, &DataLoader::config_loaded);
        QSignalSpy session(&loader, &DataLoader::active_session_loaded);
        loader.start();
        loader.wait();
        QCoreApplication::processEvents();
        EXPECT_EQ(tasks.count() + stats.count() + config.count() + session.count(), 0);
    }
}

TEST_F(BackgroundLoadingTest, SyncProjectsTwiceWithinOnePassStartsOnePass)
{
    auto& window = make_window(signed_in_client());
    finish_pass(window);
    server().clear_requests();
    server().inject(task_query, FakeFault::delay(1500));
    QWidget* sync_projects = control(QStringLiteral("Sync projects from the server"));
    ASSERT_NE(sync_projects, nullptr);

    QTest::mouseClick(sync_projects, Qt::LeftButton);
    ASSERT_TRUE(window.data_loader().isRunning());
    QTest::mouseClick(sync_projects, Qt::LeftButton);
    finish_pass(window);

    EXPECT_EQ(server().requests_to(task_query).size(), 1);
    EXPECT_EQ(server().requests_to(QStringLiteral("/api/time-tracking/config")).size(), 1);

    // Once the pass is over, a press starts the next one.
    QTest::mouseClick(sync_projects, Qt::LeftButton);
    finish_pass(window);
    EXPECT_EQ(server().requests_to(task_query).size(), 2);
}

} // namespace

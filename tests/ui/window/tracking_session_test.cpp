// The tracking session driven through the real window: the controls and
// events that start and stop it, what the window shows of it, and the two time
// displays. The session's own rules are tested without a window in
// tests/ui/tracking.
#include "platform/uptime_clock.h"
#include "store/sync/sync_worker.h"
#include "tests/support/fake_desktop.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/presence/idle_dialog.h"
#include "ui/timer/circular_button.h"
#include "ui/timer/task_item.h"
#include "ui/window/data_loader.h"

#include <cstdint>
#include <functional>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QDate today(2026, 12, 20);

QList<TaskItem*> shown_cards(TimeTrackingMainWindow& window)
{
    QList<TaskItem*> cards;
    for (int i = 0; i < window.tasks_layout()->count(); ++i) {
        if (auto* card = qobject_cast<TaskItem*>(window.tasks_layout()->itemAt(i)->widget())) {
            cards.append(card);
        }
    }
    return cards;
}

QString local_id_at(const QTime& time)
{
    return QStringLiteral("local_") % QString::number(QDateTime(today, time).toSecsSinceEpoch());
}

class TrackingSessionTest : public WindowFixture {
protected:
    const QJsonObject landing =
        task(11, QStringLiteral("Landing page"), 3, QStringLiteral("Website"));
    const QJsonObject chores = task(12, QStringLiteral("Chores"));

    // An offline window with two cached tasks, shown.
    TimeTrackingMainWindow& offline_window()
    {
        cache_tasks(QJsonArray{landing, chores}, 7);
        auto& window = make_window(offline_client(7));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    // An online window whose server holds one task of the demo user.
    TimeTrackingMainWindow& online_window()
    {
        const qint64 project = server().add_project(QStringLiteral("Website"));
        server_task_id = server().add_task(QStringLiteral("Landing page"), project, {uid()});
        server_task = task(server_task_id, QStringLiteral("Landing page"), project,
                           QStringLiteral("Website"));
        auto& window = make_window(signed_in_client());
        // The first loader pass is over before the test changes the server.
        window.data_loader().wait();
        QCoreApplication::processEvents();
        server().clear_requests();
        return window;
    }

    qint64 server_task_id = 0;
    QJsonObject server_task;
};

TEST_F(TrackingSessionTest, StartWithoutSelectedTaskWarnsAndStaysStopped)
{
    auto& window = offline_window();
    answer_boxes(true);

    QTest::mouseClick(window.toggle_btn(), Qt::LeftButton);

    EXPECT_EQ(boxes_seen, QStringList{QStringLiteral("No Project|Please select a project first")});
    EXPECT_FALSE(window.is_tracking());
    EXPECT_FALSE(window.local_entry_id().has_value());
    EXPECT_FALSE(window.screenshot_timer()->isActive());
    EXPECT_TRUE(stored_entries().isEmpty());
}

TEST_F(TrackingSessionTest, OfflineStartRunsLocalOnlyWithScreenshots)
{
    auto& window = offline_window();
    const auto cards = shown_cards(window);
    ASSERT_EQ(cards.size(), 2);

    QTest::mouseClick(cards.first()->play_button(), Qt::LeftButton);

    EXPECT_TRUE(window.is_tracking());
    EXPECT_FALSE(window.entry_id().has_value());
    EXPECT_EQ(window.local_entry_id(), local_id_at(QTime(9, 0)));
    EXPECT_EQ(window.project_label()->text(), QStringLiteral("Landing page"));
    EXPECT_EQ(window.task_label()->text(), QStringLiteral("Website"));
    EXPECT_EQ(window.toggle_btn()->icon_text, QStringLiteral("⏸"));
    EXPECT_TRUE(window.screenshot_timer()->isActive());
    EXPECT_EQ(window.screenshot_timer()->interval(), 5 * 60 * 1000);

    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].action, QStringLiteral("start"));
    EXPECT_EQ(rows[0].local_entry_id, local_id_at(QTime(9, 0)));
    EXPECT_FALSE(rows[0].synced);
    EXPECT_FALSE(rows[0].server_entry_id.has_value());
    EXPECT_EQ(rows[0].user_id, 7);
    EXPECT_EQ(rows[0].data,
              (QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T09:00:00")},
                           {QStringLiteral("task_id"), 11},
                           {QStringLiteral("project_id"), 3}}));

    // The one-off screenshot two seconds after the start.
    EXPECT_TRUE(QTest::qWaitFor([this] { return stored_screenshot_count() == 1; }, 10000));
}

TEST_F(TrackingSessionTest, TaskWithoutProjectStartsWithNullProjectAndEmptySubtitle)
{
    auto& window = offline_window();
    window.start_task_tracking(chores);

    EXPECT_EQ(window.task_label()->text(), QString());
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].data.value(QStringLiteral("project_id")).isNull());
    EXPECT_EQ(rows[0].data.value(QStringLiteral("task_id")).toInt(), 12);
}

TEST_F(TrackingSessionTest, CircularButtonStopsWithFinalScreenshotAndKeepsDisplays)
{
    auto& window = offline_window();
    window.start_task_tracking(landing);
    clock->advance_secs(120);
    count_active_seconds(window, 90);
    window.update_display();
    const int shots_before = stored_screenshot_count();

    QTest::mouseClick(window.toggle_btn(), Qt::LeftButton);

    EXPECT_FALSE(window.is_tracking());
    EXPECT_FALSE(window.local_entry_id().has_value());
    EXPECT_FALSE(window.screenshot_timer()->isActive());
    EXPECT_EQ(window.toggle_btn()->icon_text, QStringLiteral("▶"));
    finish_ticks(window);
    EXPECT_EQ(stored_screenshot_count(), shots_before + 1);
    EXPECT_EQ(window.today_seconds(), 120);
    // The displays keep the last refresh until the next start.
    EXPECT_EQ(window.timer_display()->text(), QStringLiteral("00:02:00"));
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 0h 2m 0s"));

    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_EQ(rows[1].local_entry_id, rows[0].local_entry_id);
    EXPECT_FALSE(rows[1].synced);
    EXPECT_FALSE(rows[1].server_entry_id.has_value());
    EXPECT_EQ(rows[1].data,
              (QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T09:02:00")},
                           {QStringLiteral("duration"), 120},
                           {QStringLiteral("productivity"), 75}}));
}

TEST_F(TrackingSessionTest, PlayDuringSessionStopsOldAndStartsNewWithUniqueIds)
{
    auto& window = offline_window();
    window.start_task_tracking(landing);
    const int shots_before = stored_screenshot_count();

    // Same wall-clock second: the clock stands still.
    QTest::mouseClick(shown_cards(window).at(1)->play_button(), Qt::LeftButton);

    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].action, QStringLiteral("start"));
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_EQ(rows[2].action, QStringLiteral("start"));
    EXPECT_EQ(rows[1].local_entry_id, rows[0].local_entry_id);
    EXPECT_EQ(rows[0].local_entry_id, local_id_at(QTime(9, 0)));
    EXPECT_EQ(rows[2].local_entry_id, local_id_at(QTime(9, 0)) % QStringLiteral("_1"));
    EXPECT_EQ(rows[2].data.value(QStringLiteral("task_id")).toInt(), 12);
    finish_ticks(window);
    EXPECT_EQ(stored_screenshot_count(), shots_before + 1); // the old session's final one
    EXPECT_TRUE(window.is_tracking());
}

// Clicks the desktop queued while the window waited (on a slow server) are
// handled late: the switch and the stop are dated by the clicks' own stamps.
TEST_F(TrackingSessionTest, ClicksHeldWhileTheWindowWaitedAreDatedWhenTheyWereMade)
{
    const auto click_made_ago = [](QWidget* target, qint64 ago_ms) {
        const auto stamp =
            static_cast<ulong>(uptime_clock::input_clock_ms() - static_cast<std::uint32_t>(ago_ms));
        const QPoint at = target->rect().center();
        for (const auto& [type, buttons] :
             {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
              std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            event.setTimestamp(stamp);
            QApplication::sendEvent(target, &event);
        }
    };
    auto& window = offline_window();
    window.start_task_tracking(landing);
    clock->advance_secs(120); // 09:02:00 when the held clicks are handled
    click_made_ago(shown_cards(window).at(1)->play_button(), 50'000); // at 09:01:10
    click_made_ago(window.toggle_btn(), 30'000);                      // at 09:01:30

    // The stamps are the desktop's milliseconds: a moment within a second.
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 4);
    const struct {
        const char* action;
        QTime at;
        int duration;
    } expected[] = {{"start", QTime(9, 0), 0},
                    {"stop", QTime(9, 1, 10), 70},
                    {"start", QTime(9, 1, 10), 0},
                    {"stop", QTime(9, 1, 30), 20}};
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject& data = rows[i].data;
        const QDateTime at = QDateTime::fromString(
            data.value(QStringLiteral("timestamp")).toString(), Qt::ISODateWithMs);
        EXPECT_EQ(rows[i].action.toStdString(), expected[i].action) << i;
        EXPECT_LE(std::abs(at.msecsTo(QDateTime(QDate(2026, 12, 20), expected[i].at))), 1000)
            << i << ": " << at.toString(Qt::ISODateWithMs).toStdString();
        if (rows[i].action == QLatin1String("stop")) {
            EXPECT_LE(
                std::abs(data.value(QStringLiteral("duration")).toInt() - expected[i].duration), 1)
                << i;
        }
    }
    EXPECT_LE(std::abs(window.today_seconds() - 90), 2); // each length in whole seconds
    finish_ticks(window);
}

TEST_F(TrackingSessionTest, EveryWayIntoStoppedWritesOneStopAndTheRightScreenshots)
{
    struct Case {
        const char* event;
        std::function<void(TimeTrackingMainWindow&)> cause;
        int final_screenshots;
    };
    const Case cases[] = {
        {"circular button",
         [](TimeTrackingMainWindow& w) { QTest::mouseClick(w.toggle_btn(), Qt::LeftButton); }, 1},
        {"idle limit",
         [](TimeTrackingMainWindow& w) {
             fake_desktop().idle_seconds = [] { return 300.5; };
             w.check_idle();
             fake_desktop().idle_seconds = [] { return 0.5; };
         },
         1},
        {"sleep gap",
         [this](TimeTrackingMainWindow& w) {
             clock->advance_secs(61);
             w.check_sleep_state();
         },
         1},
        {"session locked", [](TimeTrackingMainWindow& w) { w.on_session_locked(); }, 0},
        {"emergency stop", [](TimeTrackingMainWindow& w) { w.on_quit(); }, 0},
    };
    IdleDialog::set_test_responder([](IdleDialog& dialog) { dialog.reject(); });
    auto& window = offline_window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        clock->advance_secs(5);
        window.check_sleep_state(); // the sleep gap counts from now
        window.start_task_tracking(landing);
        const qsizetype rows_before = stored_entries().size();
        const int shots_before = stored_screenshot_count();

        c.cause(window);

        EXPECT_FALSE(window.is_tracking());
        const auto rows = stored_entries();
        ASSERT_EQ(rows.size(), rows_before + 1);
        EXPECT_EQ(rows.last().action, QStringLiteral("stop"));
        finish_ticks(window);
        EXPECT_EQ(stored_screenshot_count(), shots_before + c.final_screenshots);
    }
    IdleDialog::set_test_responder({});
}

TEST_F(TrackingSessionTest, BigTimerCountsOnFromTheTasksEarlierTimeToday)
{
    clock->set(QDateTime(today, QTime(8, 0)));
    auto& window = offline_window();
    window.start_task_tracking(landing);
    clock->advance_secs(30 * 60);
    window.update_display();
    window.stop_tracking(false);

    clock->set(QDateTime(today, QTime(9, 0)));
    window.start_task_tracking(landing);
    window.update_display();
    EXPECT_EQ(window.timer_display()->text(), QStringLiteral("00:30:00"));
    clock->advance_secs(5);
    window.update_display();
    EXPECT_EQ(window.timer_display()->text(), QStringLiteral("00:30:05"));
    // Today's label adds only this session's own seconds to the 30 minutes.
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 0h 30m 5s"));

    // Another task starts from its own (empty) history.
    window.start_task_tracking(chores);
    clock->advance_secs(7);
    window.update_display();
    EXPECT_EQ(window.timer_display()->text(), QStringLiteral("00:00:07"));
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 0h 30m 12s"));
}

TEST_F(TrackingSessionTest, HoursGrowBeyondTwoDigits)
{
    auto& window = offline_window();
    window.start_task_tracking(landing);
    clock->advance_secs(100 * 3600 + 61);
    window.update_display();
    EXPECT_EQ(window.timer_display()->text(), QStringLiteral("100:01:01"));
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 100h 1m 1s"));
}

TEST_F(TrackingSessionTest, AdoptedSessionCountsFromTheServersStartTime)
{
    // The server's start time is UTC; in a zone one hour east the same
    // session shows the same duration.
    // Each case its own entry: one this machine has stopped is never adopted again.
    struct Case {
        QByteArray tz;
        QTime local_now;
        qint64 entry;
    };
    for (const Case& c : {Case{"UTC", QTime(9, 30), 42}, Case{"XST-1", QTime(10, 30), 43}}) {
        SCOPED_TRACE(c.tz.constData());
        set_time_zone(c.tz);
        clock->set(QDateTime(today, c.local_now));
        auto& window = make_window(offline_client(7));
        const qsizetype rows_before = stored_entries().size();
        window._apply_active_session(
            QJsonObject{{QStringLiteral("entry_id"), c.entry},
                        {QStringLiteral("start_time"), QStringLiteral("2026-12-20 08:00:00")}});

        EXPECT_TRUE(window.is_tracking());
        EXPECT_EQ(window.entry_id(), c.entry);
        EXPECT_FALSE(window.local_entry_id().has_value());
        EXPECT_FALSE(window.current_project().has_value());
        EXPECT_EQ(window.toggle_btn()->icon_text, QStringLiteral("⏸"));
        EXPECT_TRUE(window.screenshot_timer()->isActive());
        window.update_display();
        EXPECT_EQ(window.timer_display()->text(), QStringLiteral("01:30:00"));
        EXPECT_EQ(stored_entries().size(), rows_before); // an adoption writes nothing

        window.stop_tracking(false);
        const auto rows = stored_entries();
        ASSERT_EQ(rows.size(), rows_before + 1);
        EXPECT_EQ(rows.last().action, QStringLiteral("stop"));
        EXPECT_FALSE(rows.last().local_entry_id.has_value());
        EXPECT_EQ(rows.last().server_entry_id, c.entry);
        EXPECT_FALSE(rows.last().synced);
        destroy_window();
    }
}

TEST_F(TrackingSessionTest, AdoptedSessionWithoutTaskStoppedByIdleCannotRestart)
{
    auto& window = make_window(offline_client(7));
    window._apply_active_session(
        QJsonObject{{QStringLiteral("entry_id"), 42},
                    {QStringLiteral("start_time"), QStringLiteral("2026-12-20 08:55:00")}});
    answer_boxes(true);
    IdleDialog::set_test_responder([](IdleDialog& dialog) { dialog.accept(); }); // work again
    fake_desktop().idle_seconds = [] { return 300.5; };

    window.check_idle();

    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(boxes_seen, QStringList{QStringLiteral("No Project|Please select a project first")});
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 1); // the adopted session's stop, and no start
    EXPECT_EQ(rows[0].action, QStringLiteral("stop"));
    EXPECT_EQ(rows[0].server_entry_id, 42);
    IdleDialog::set_test_responder({});
}

TEST_F(TrackingSessionTest, OnlineStartAndStopAreSentAndStoredAsSynced)
{
    auto& window = online_window();
    window.select_task(server_task);
    EXPECT_EQ(window.task_label()->text(), QStringLiteral("Website"));
    server().clear_requests();

    QTest::mouseClick(window.toggle_btn(), Qt::LeftButton);

    const auto starts = server().requests_to(QStringLiteral("/api/time-tracking/start"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].params.value(QStringLiteral("task_id")).toInt(), server_task_id);
    ASSERT_EQ(server().entries().size(), 1);
    const qint64 server_entry = server().entries().first().id;
    EXPECT_EQ(window.entry_id(), server_entry);
    auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].synced);
    EXPECT_EQ(rows[0].server_entry_id, server_entry);

    clock->advance_secs(60);
    window.update_display();
    count_active_seconds(window, 30);
    QTest::mouseClick(window.toggle_btn(), Qt::LeftButton);

    const auto stops = server().requests_to(QStringLiteral("/api/time-tracking/stop"));
    ASSERT_EQ(stops.size(), 1);
    EXPECT_EQ(stops[0].params.value(QStringLiteral("entry_id")).toInt(), server_entry);
    EXPECT_EQ(stops[0].params.value(QStringLiteral("productivity")).toInt(), 50);
    EXPECT_FALSE(server().entry(server_entry)->end_time.isEmpty());
    rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_TRUE(rows[1].synced);
    EXPECT_EQ(rows[1].server_entry_id, server_entry);
    EXPECT_FALSE(window.entry_id().has_value());
}

} // namespace

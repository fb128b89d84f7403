// Construction settings, closing, quitting and the tray of the real window.
// Paths that quit the application run inside QCoreApplication::exec(), as in
// the agent, so quitting ends that loop and nothing else.
#include "store/sync/sync_worker.h"
#include "tests/support/fake_desktop.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/presence/activity_monitor.h"
#include "ui/window/data_loader.h"

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const QJsonObject landing =
    WindowFixture::task(11, QStringLiteral("Landing page"), 3, QStringLiteral("Website"));

// Runs `action` inside the application's event loop; the exit code of the
// loop, or -1 when nothing quit it within the guard time.
int run_in_event_loop(const std::function<void()>& action, int guard_ms = 20000)
{
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(guard_ms);
    return QCoreApplication::exec();
}

class LifecycleTest : public WindowFixture {};

TEST_F(LifecycleTest, StoredScreenshotIntervalBelowOneGivesFiveMinutes)
{
    struct Case {
        std::optional<QVariant> stored;
        int minutes;
    };
    const Case cases[] = {{std::nullopt, 5},  {QVariant(0), 5},
                          {QVariant(-3), 5},  {QVariant(1), 1},
                          {QVariant(12), 12}, {QVariant(QStringLiteral("x")), 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->toString().toStdString() : std::string("none"));
        QSettings stored(QStringLiteral("QuorvelClone"), QStringLiteral("AgentConfig"));
        stored.clear();
        if (c.stored) {
            stored.setValue(QStringLiteral("screenshot_interval"), *c.stored);
        }
        stored.sync();
        auto& window = make_window(offline_client());
        EXPECT_EQ(window.config().value(QStringLiteral("screenshot_interval")).toInt(), c.minutes);
        EXPECT_FALSE(window.config().contains(QStringLiteral("idle_minutes")));
        window.start_task_tracking(landing);
        EXPECT_EQ(window.screenshot_timer()->interval(), c.minutes * 60 * 1000);
        window.stop_tracking(false);
        destroy_window();
    }
}

TEST_F(LifecycleTest, ConstructionRegistersStartupAndStartsTimersAndThreads)
{
    std::optional<bool> startup_requested;
    fake_desktop().set_startup = [&startup_requested](bool enable) {
        startup_requested = enable;
        return false; // a failure is ignored
    };
    auto& window = make_window(offline_client());

    EXPECT_EQ(startup_requested, true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Time Tracking"));
    EXPECT_EQ(window.minimumSize(), QSize(960, 600));
    EXPECT_EQ(window.size(), QSize(1000, 700));
    EXPECT_TRUE(window.display_timer()->isActive());
    EXPECT_TRUE(window.idle_timer()->isActive());
    EXPECT_EQ(window.sync_timer()->interval(), 60000);
    EXPECT_EQ(window.sleep_check_timer()->interval(), 5000);
    EXPECT_TRUE(window.sleep_check_timer()->isActive());
    EXPECT_FALSE(window.screenshot_timer()->isActive());
    EXPECT_TRUE(window.activity_monitor()->isRunning());
    EXPECT_TRUE(window.sync_worker().isRunning());
    EXPECT_TRUE(window.tray_icon()->isVisible());
    // The tray image is drawn here: a brand disc with a white play triangle.
    const QImage image = window.tray_icon()->icon().pixmap(32, 32).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_EQ(QColor(image.pixel(15, 16)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(5, 16)), QColor(0x16, 0x39, 0x45));
    EXPECT_EQ(QColor(image.pixel(26, 16)), QColor(0x16, 0x39, 0x45));
    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(window.timer_display()->text(), QStringLiteral("00:00:00"));
}

TEST_F(LifecycleTest, ClosingDuringSessionAndAnsweringNoKeepsEverything)
{
    auto& window = make_window(offline_client());
    window.show();
    window.start_task_tracking(landing);
    answer_boxes(false);

    EXPECT_FALSE(window.close());

    EXPECT_EQ(boxes_seen, QStringList{QStringLiteral(
                              "Confirm Quit|Tracking is active. Stop tracking and quit?")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.is_tracking());
    ASSERT_EQ(stored_entries().size(), 1); // the start only
}

TEST_F(LifecycleTest, ClosingDuringSessionAndAnsweringYesStopsWithoutScreenshotAndQuits)
{
    auto& window = make_window(offline_client());
    window.show();
    window.start_task_tracking(landing);
    answer_boxes(true);

    EXPECT_EQ(run_in_event_loop([&window] { window.close(); }), 0);

    EXPECT_EQ(boxes_seen.size(), 1);
    EXPECT_FALSE(window.is_tracking());
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_EQ(stored_screenshot_count(), 0);
}

TEST_F(LifecycleTest, ClosingWithoutSessionQuitsWithoutAsking)
{
    auto& window = make_window(offline_client());
    window.show();
    answer_boxes(true);

    EXPECT_EQ(run_in_event_loop([&window] { window.close(); }), 0);

    EXPECT_TRUE(boxes_seen.isEmpty());
    EXPECT_TRUE(stored_entries().isEmpty());
}

TEST_F(LifecycleTest, TrayQuitAsksDuringSessionAndNoDoesNothing)
{
    auto& window = make_window(offline_client());
    window.start_task_tracking(landing);
    answer_boxes(false);

    window.quit_application();

    EXPECT_EQ(boxes_seen.size(), 1);
    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(stored_entries().size(), 1);
}

TEST_F(LifecycleTest, EmergencyStopRunsTwiceButStopsOnceWithoutScreenshot)
{
    auto& window = make_window(offline_client());
    // As start-up wires it: at the application's end and at process exit.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window,
                     &TimeTrackingMainWindow::on_quit);
    window.start_task_tracking(landing);

    testing::internal::CaptureStdout();
    const int code = run_in_event_loop([&window] {
        window.on_quit(); // stops the session
        window.on_quit(); // finds none and quits
    });
    window.on_quit(); // the process-exit call
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(window.is_tracking());
    const auto rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_EQ(stored_screenshot_count(), 0);
    const std::string line = "Emergency shutdown: Force stopping tracking...";
    ASSERT_NE(out.find(line), std::string::npos);
    EXPECT_EQ(out.find(line, out.find(line) + 1), std::string::npos);
    // Quitting stopped the background threads before the window goes away.
    EXPECT_TRUE(window.sync_worker().isFinished());
    EXPECT_TRUE(window.activity_monitor()->isFinished());
}

// Sign-out or shutdown while tracking: no box is asked, the stop row is
// written, a direct stop the server does not answer is ended once the
// session-end wait has passed (sent once, never retried), and the agent quits.
// Qt closes the window as its session management does; closing then asks
// nothing either.
TEST_F(LifecycleTest, SessionEndStopsWithoutABoxAndQuits)
{
    const QString stop_path = QStringLiteral("/api/time-tracking/stop");
    const qint64 task_id = server().add_task(QStringLiteral("Landing page"), 0, {uid()});
    auto& window = make_window(signed_in_client());
    window.show();
    answer_boxes(false); // a box answered "No" would keep the session running
    window.start_task_tracking(task(task_id, QStringLiteral("Landing page")));
    ASSERT_TRUE(window.entry_id().has_value());
    server().inject(stop_path, FakeFault::delay(20000).repeat(-1));

    const int code = run_in_event_loop([&window] {
        window.end_for_session_end();
        window.close();
    });

    EXPECT_EQ(code, 0) << "the agent quits as for SIGTERM";
    EXPECT_TRUE(boxes_seen.isEmpty()) << boxes_seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window.is_tracking());
    const QList<StoredEntry> rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_FALSE(rows[1].synced) << "delivered by the next run";
    EXPECT_EQ(server().requests_to(stop_path).size(), 1);
}

// The session end lets the desktop go while the server still holds the
// direct stop's answer: the call returns with the stop row written, and only
// then is the answer released. A guard releases it after a long while, so an
// end that waited for the answer fails instead of hanging.
TEST_F(LifecycleTest, SessionEndReturnsWhileTheServerHoldsTheStop)
{
    const QString stop_path = QStringLiteral("/api/time-tracking/stop");
    const qint64 task_id = server().add_task(QStringLiteral("Landing page"), 0, {uid()});
    auto& window = make_window(signed_in_client());
    window.show();
    answer_boxes(false);
    window.start_task_tracking(task(task_id, QStringLiteral("Landing page")));
    const std::optional<qint64> entry = window.entry_id();
    ASSERT_TRUE(entry.has_value());
    server().inject(stop_path, FakeFault::hold().repeat(-1));
    std::mutex mutex;
    std::condition_variable wake;
    bool ended = false;
    bool guard_released = false;
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        if (!wake.wait_for(lock, std::chrono::seconds(60), [&] { return ended; })) {
            guard_released = true;
            server().release_held();
        }
    });

    window.end_for_session_end();
    {
        const std::lock_guard lock(mutex);
        ended = true;
        EXPECT_FALSE(guard_released) << "the session end waited for the stop's answer";
    }
    wake.notify_one();
    guard.join();

    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(server().requests_to(stop_path).size(), 1) << "the direct stop was tried";
    EXPECT_TRUE(server().entry(*entry)->end_time.isEmpty()) << "the answer is still held";
    const QList<StoredEntry> rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_FALSE(rows[1].synced);
    server().release_held();
}

// The session-end wait is what lets the desktop go: the server answers the
// stop only after twice that wait, still within the client's own wait for an
// answer. The agent has quit by then, the stop row left for the worker.
TEST_F(LifecycleTest, SessionEndQuitsBeforeASlowServerAnswersTheStop)
{
    const QString stop_path = QStringLiteral("/api/time-tracking/stop");
    const qint64 task_id = server().add_task(QStringLiteral("Landing page"), 0, {uid()});
    auto& window = make_window(signed_in_client());
    window.show();
    answer_boxes(false);
    window.start_task_tracking(task(task_id, QStringLiteral("Landing page")));
    ASSERT_TRUE(window.entry_id().has_value());
    const auto server_delay = 2 * TimeTrackingMainWindow::session_end_stop_wait;
    server().inject(stop_path, FakeFault::delay(int(server_delay.count())));

    const int code = run_in_event_loop([&window] { window.end_for_session_end(); });

    EXPECT_EQ(code, 0) << "the agent quit";
    EXPECT_TRUE(boxes_seen.isEmpty()) << boxes_seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(server().requests_to(stop_path).size(), 1) << "the direct stop was tried";
    const QList<StoredEntry> rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_FALSE(rows[1].synced) << "the agent waited for the server's late answer";
}

TEST_F(LifecycleTest, QuittingWaitsForABackgroundCallInProgress)
{
    // The loader's first request is answered slowly; quitting lets it finish
    // its call and then ends the thread, rather than destroying it running.
    auto client = signed_in_client();
    server().inject(QStringLiteral("*"), FakeFault::delay(1500).repeat(-1));
    auto& window = make_window(std::move(client));
    ASSERT_TRUE(window.data_loader().isRunning());

    window.stop_background_threads();

    EXPECT_TRUE(window.data_loader().isFinished());
    EXPECT_TRUE(window.sync_worker().isFinished());
    EXPECT_TRUE(window.activity_monitor()->isFinished());
}

TEST_F(LifecycleTest, QuittingNeverHangsOnAStuckCall)
{
    // A port that takes connections (the kernel's backlog) and never answers.
    const int black_hole = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(black_hole, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(black_hole, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(black_hole, 16), 0);
    ASSERT_EQ(::getsockname(black_hole, reinterpret_cast<sockaddr*>(&address), &length), 0);
    auto client = std::make_unique<OdooAPI>(
        QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port)), QStringLiteral("demo"),
        QStringLiteral("demo"));
    client->uid = 7;
    client->is_online = true;
    auto& window = make_window(std::move(client));
    window.set_shutdown_wait(std::chrono::milliseconds(100));
    ASSERT_TRUE(window.data_loader().isRunning());

    testing::internal::CaptureStdout();
    window.stop_background_threads(); // ends the calls in flight once the wait is over
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(window.data_loader().isFinished());
    EXPECT_TRUE(window.sync_worker().isFinished());
    EXPECT_TRUE(window.activity_monitor()->isFinished());
    EXPECT_EQ(out.find("Background threads still busy at quit"), std::string::npos);
    ::close(black_hole);
}

// The tray needs a tray host; trayer provides one on the test display.
class TrayTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        tray_host.start(QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                         QStringLiteral("right"), QStringLiteral("--SetDockType"),
                         QStringLiteral("true")});
        ASSERT_TRUE(tray_host.waitForStarted());
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        tray_host.terminate();
        tray_host.waitForFinished();
    }

    // Texts of the balloon on screen, empty when none is shown.
    static QStringList balloon_texts()
    {
        QStringList texts;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qstrcmp(widget->metaObject()->className(), "QBalloonTip") == 0 &&
                widget->isVisible()) {
                for (QLabel* label : widget->findChildren<QLabel*>()) {
                    texts.append(label->text());
                }
            }
        }
        return texts;
    }

    QProcess tray_host;

    // Counts the balloons shown while it lives.
    class BalloonLog final : public QObject {
    public:
        BalloonLog() { qApp->installEventFilter(this); }
        ~BalloonLog() override { qApp->removeEventFilter(this); }
        Q_DISABLE_COPY_MOVE(BalloonLog)
        int count = 0;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show &&
                qstrcmp(watched->metaObject()->className(), "QBalloonTip") == 0) {
                ++count;
            }
            return false;
        }
    };
};

TEST_F(TrayTest, BalloonOnlyWhenSomethingWasSynced)
{
    auto& window = make_window(offline_client());
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.tray_icon()->isVisible(); }, 5000));

    BalloonLog shown;
    window.on_sync_completed(0, 0);
    EXPECT_TRUE(balloon_texts().isEmpty());

    // Any balloon of the empty pass would show before this one.
    window.on_sync_completed(2, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return !balloon_texts().isEmpty(); }, 5000));
    const QStringList texts = balloon_texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Sync Completed")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Synced 2 entries and 0 screenshots")));
    EXPECT_EQ(shown.count, 1) << "no balloon for a pass that delivered nothing";
}

TEST_F(TrayTest, TrayMenuAndDoubleClick)
{
    auto& window = make_window(offline_client());
    QMenu* menu = window.tray_icon()->contextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions()) {
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Show"), QStringLiteral("-"), QStringLiteral("Quit")}));
    // The tooltip tells where the data stands.
    EXPECT_EQ(window.tray_icon()->toolTip(), QStringLiteral("Not tracking \u00B7 Offline"));

    window.tray_activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isVisible());
    window.tray_activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window.isVisible());
}

// The tray's picture gains a red mark while a session runs, and its tooltip
// says what is recorded, in hours and minutes.
TEST_F(TrayTest, IconAndTooltipShowWhatIsRecorded)
{
    auto& window = make_window(offline_client());
    const auto tray_image = [&window] {
        return window.tray_icon()->icon().pixmap(32, 32).toImage().convertToFormat(
            QImage::Format_ARGB32);
    };
    // Red dominates the mark's centre only while recording.
    const auto marked = [](const QImage& image) {
        const QColor centre = image.pixelColor(25, 25);
        return centre.red() > 180 && centre.green() < 100 && centre.blue() < 100;
    };
    EXPECT_FALSE(marked(tray_image()));
    EXPECT_EQ(window.tray_icon()->toolTip(), QStringLiteral("Not tracking \u00B7 Offline"));

    window.start_task_tracking(landing);
    ASSERT_TRUE(window.is_tracking());
    EXPECT_TRUE(marked(tray_image()));
    EXPECT_TRUE(window.tray_icon()->toolTip().startsWith(
        QStringLiteral("Tracking Landing page \u00B7 00:00 \u00B7 ")))
        << window.tray_icon()->toolTip().toStdString();
    clock->advance_secs(83 * 60 + 59);
    window.update_display();
    EXPECT_TRUE(window.tray_icon()->toolTip().startsWith(
        QStringLiteral("Tracking Landing page \u00B7 01:23 \u00B7 ")))
        << window.tray_icon()->toolTip().toStdString();

    window.stop_tracking(false);
    EXPECT_FALSE(marked(tray_image()));
    EXPECT_TRUE(window.tray_icon()->toolTip().startsWith(QStringLiteral("Not tracking \u00B7 ")))
        << window.tray_icon()->toolTip().toStdString();
}

// "Show", a double click, and the two activations a StatusNotifierItem host
// sends for one, each bring a minimized window back to normal.
TEST_F(TrayTest, ShowAndDoubleClickRestoreAMinimizedWindow)
{
    auto& window = make_window(offline_client());
    QAction* show_action = window.tray_icon()->contextMenu()->actions().value(0);
    ASSERT_NE(show_action, nullptr);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Show", [&] { show_action->trigger(); }},
        {"double click", [&] { window.tray_activated(QSystemTrayIcon::DoubleClick); }},
        {"two activations",
         [&] {
             window.tray_activated(QSystemTrayIcon::Trigger);
             window.tray_activated(QSystemTrayIcon::Trigger);
         }},
    };
    for (const auto& [name, restore] : ways) {
        SCOPED_TRACE(name);
        window.show();
        window.showMinimized();
        ASSERT_TRUE(window.isMinimized());
        restore();
        EXPECT_FALSE(window.isMinimized());
        EXPECT_TRUE(window.isVisible());
    }
    // Activations further apart than the double-click interval are two single clicks.
    window.showMinimized();
    window.tray_activated(QSystemTrayIcon::Trigger);
    clock->advance_secs(2 + QApplication::doubleClickInterval() / 1000);
    window.tray_activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isMinimized());
}

} // namespace

// How long the UI thread stops answering while the screenshot tick waits on
// something outside the process, seen by a 5-ms timer on that thread (its
// lateness is the stall; the title changes once a second and cannot show a
// stall under a second). The real main window on a private display, tracking
// a task of the in-process fake server:
//   late_server: every screenshot upload is answered 3 s late;
//   slow_portal: a Wayland session whose screenshot portal (a stand-in on the
//   session bus) answers 8 s after each request.
// Each case takes --ticks ticks and waits for each one's row (and upload).
// Runs under scripts/headless (its session bus). Prints "name: value unit".
//   window_stall_bench [--ticks N]
#include "bench/support/private_display.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "tests/ui/desktop/desktop_stand_ins.h"
#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/desktop/desktop_services.h"
#include "ui/window/time_tracking_main_window.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool run_until(const std::function<bool()>& done, int timeout_ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeout_ms) {
            return false;
        }
        run_for(20);
    }
    return true;
}

// A 5-ms timer on the UI thread; the longest gap between two of its shots,
// less its period, is the longest time the thread did not answer.
class StallProbe final {
public:
    StallProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0) {
                longest_ = std::max(longest_, now - last_);
            }
            last_ = now;
        });
    }
    void start()
    {
        longest_ = 0;
        last_ = -1;
        clock_.start();
        timer_.start(period_ms);
    }
    double longest_stall_ms()
    {
        timer_.stop();
        return std::max(0.0, static_cast<double>(longest_) / 1e6 - period_ms);
    }

private:
    static constexpr int period_ms = 5;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
};

struct CaseFigures {
    double longest_tick_call_ms = 0;
    double longest_stall_ms = 0;
    int rows = 0;
    int uploaded = 0; // by the server's count, the start's extra tick included
};

CaseFigures run_case(FakeOdooServer& server, const QString& folder, qint64 task, int ticks)
{
    auto api = std::make_unique<OdooAPI>(server.url(), QStringLiteral("demo"),
                                         QStringLiteral("demo"), QStringLiteral("odoo"));
    api->authenticate();
    api->is_online = true;
    auto db = std::make_unique<OfflineDatabase>(folder + QStringLiteral("/bench.db"));
    CaseFigures figures;
    {
        TimeTrackingMainWindow window(std::move(api), std::move(db));
        // A screenshot period of a day: the bench takes the ticks itself.
        window._apply_background_config(QJsonObject{
            {QStringLiteral("location"), false}, {QStringLiteral("screenshot_interval"), 24 * 60}});
        window.show();
        window.start_task_tracking(QJsonObject{{QStringLiteral("id"), task},
                                               {QStringLiteral("name"), QStringLiteral("Bench")},
                                               {QStringLiteral("project_id"), false}});
        const auto rows = [&] {
            return static_cast<int>(window.db().get_recent_screenshots(1000).size());
        };
        // The extra tick two seconds after the start, and its answer.
        run_until([&] { return rows() >= 1; }, 30000);
        run_for(500);
        const int before = rows();
        StallProbe probe;
        probe.start();
        // The loop runs between ticks, so the probe sees every tick's stall
        // (a tick that queues its row before returning needs no wait after it).
        run_for(100);
        for (int i = 0; i < ticks; ++i) {
            QElapsedTimer call;
            call.start();
            window.capture_screenshot();
            figures.longest_tick_call_ms = std::max(figures.longest_tick_call_ms,
                                                    static_cast<double>(call.nsecsElapsed()) / 1e6);
            run_until([&] { return rows() >= before + i + 1; }, 30000);
            run_for(100);
        }
        // Until the last upload has been answered.
        run_until(
            [&] {
                const QList<QueuedScreenshot> shots = window.db().get_recent_screenshots(1000);
                return std::all_of(shots.begin(), shots.end(),
                                   [](const QueuedScreenshot& s) { return s.synced; });
            },
            30000);
        figures.longest_stall_ms = probe.longest_stall_ms();
        figures.rows = rows() - before;
        figures.uploaded = static_cast<int>(server.screenshots().size());
        window.stop_tracking(false);
        window.stop_background_threads();
    }
    return figures;
}

// The user demo/demo with one task; the task's id.
qint64 seed(FakeOdooServer& server)
{
    const qint64 uid = server.add_user(QStringLiteral("demo"), QStringLiteral("demo"),
                                       QStringLiteral("Demo User"));
    return server.add_task(QStringLiteral("Bench"), 0, {uid});
}

void print(const char* name, double value, const char* unit)
{
    std::printf("%s: %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

int option(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], name) == 0) {
            return QByteArray(argv[i + 1]).toInt();
        }
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int ticks = option(argc, argv, "--ticks", 3);
    PrivateDisplay display({1920, 1080});
    if (!display.ok()) {
        std::fprintf(stderr, "no private display\n");
        return 1;
    }
    qputenv("DISPLAY", display.name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_ACCESSIBILITY");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir temp;
    qputenv("LOCALAPPDATA", temp.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp.path());
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location"))
        .setValue(QStringLiteral("service_url"), QStringLiteral("http://127.0.0.1:9"));

    {
        FakeOdooServer server;
        const qint64 task = seed(server);
        server.inject(QStringLiteral("/api/time-tracking/screenshot"),
                      FakeFault::delay(3000).repeat(-1));
        QTemporaryDir folder;
        const CaseFigures late = run_case(server, folder.path(), task, ticks);
        print("late_server_answer_delay", 3000, "ms");
        print("late_server_longest_tick_call", late.longest_tick_call_ms, "ms");
        print("late_server_longest_ui_stall", late.longest_stall_ms, "ms");
        print("late_server_shots_queued", late.rows, "shots");
        print("late_server_distinct_shots_on_server", late.uploaded, "shots");
    }
    {
        const std::unique_ptr<DesktopServices> wayland =
            make_desktop_services(DisplaySession::Wayland);
        install_desktop(wayland.get());
        DesktopStandIns stand_ins;
        // The desktop's idle service, so the window has its idle time.
        stand_ins.start_mutter();
        QTemporaryDir pictures;
        StandInPortal* portal = stand_ins.start_portal(pictures.path());
        if (!portal) {
            std::fprintf(stderr, "no stand-in portal on the session bus\n");
            return 1;
        }
        portal->image_size = QSize(1920, 1080);
        portal->answer_delay_ms = 8000;
        FakeOdooServer server;
        const qint64 task = seed(server);
        QTemporaryDir folder;
        const CaseFigures slow = run_case(server, folder.path(), task, ticks);
        install_desktop(nullptr);
        print("slow_portal_answer_delay", 8000, "ms");
        print("slow_portal_longest_tick_call", slow.longest_tick_call_ms, "ms");
        print("slow_portal_longest_ui_stall", slow.longest_stall_ms, "ms");
        print("slow_portal_shots_queued", slow.rows, "shots");
        print("slow_portal_distinct_shots_on_server", slow.uploaded, "shots");
    }
    return 0;
}

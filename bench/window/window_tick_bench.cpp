// The screenshot tick inside the real main window, on a private display of the
// chosen size that shows a busy desktop: ten ticks timed on the UI thread (the
// tick's call, and its finishing step when the capture thread's picture comes
// back, up to the queued row) and as a whole (the call to the queued row),
// then a compressed day of ticks at a short interval
// (the tick slot driven directly, every --gap ms instead of every minute) to
// see whether resident memory stays flat:
// With --blur 1 the server's policy blurs every screenshot:
//   window_tick_bench [--screen WxH] [--ticks N] [--gap MS] [--label L] [--blur 0|1]
#include "bench/capture/desktop_image.h"
#include "bench/support/private_display.h"
#include "bench/support/process_stats.h"
#include "server/odoo_api.h"
#include "store/capture/capture_worker.h"
#include "store/database/offline_database.h"
#include "ui/desktop/desktop_services.h"
#include "ui/window/time_tracking_main_window.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Paints the generated desktop as the root window's background, in a child
// process, so that none of its allocations stay in the measured one.
bool paint_desktop(const QString& display, QSize size)
{
    const pid_t child = fork();
    if (child == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "paint_desktop";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        QImage image = make_desktop_image(size).convertToFormat(QImage::Format_RGB32);
        Display* dpy = XOpenDisplay(display.toLatin1().constData());
        if (!dpy) {
            _exit(1);
        }
        const Window root = DefaultRootWindow(dpy);
        const int screen = DefaultScreen(dpy);
        XImage* ximage = XCreateImage(
            dpy, DefaultVisual(dpy, screen), 24, ZPixmap, 0, reinterpret_cast<char*>(image.bits()),
            static_cast<unsigned>(size.width()), static_cast<unsigned>(size.height()), 32,
            static_cast<int>(image.bytesPerLine()));
        const Pixmap pixmap = XCreatePixmap(dpy, root, static_cast<unsigned>(size.width()),
                                            static_cast<unsigned>(size.height()), 24);
        const GC gc = XCreateGC(dpy, pixmap, 0, nullptr);
        XPutImage(dpy, pixmap, gc, ximage, 0, 0, 0, 0, static_cast<unsigned>(size.width()),
                  static_cast<unsigned>(size.height()));
        XSetWindowBackgroundPixmap(dpy, root, pixmap);
        XClearWindow(dpy, root);
        XFreePixmap(dpy, pixmap);
        XFreeGC(dpy, gc);
        ximage->data = nullptr; // the QImage owns the pixels
        XDestroyImage(ximage);
        XSync(dpy, False);
        XCloseDisplay(dpy);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// CPU time of the calling thread: unlike the wall time, it does not count
// the time other processes on a busy machine take the core away.
double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The application whose UI thread times what it spends in the capture
// thread's answers: the tick's finishing step (queue, hand-over).
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (qobject_cast<CaptureWorker*>(receiver) == nullptr) {
            return QApplication::notify(receiver, event);
        }
        QElapsedTimer timer;
        timer.start();
        const double cpu_start = thread_cpu_ms();
        const bool handled = QApplication::notify(receiver, event);
        finish_ms += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        finish_cpu_ms += thread_cpu_ms() - cpu_start;
        return handled;
    }

    double finish_ms = 0;
    double finish_cpu_ms = 0;
};

QString option(int argc, char** argv, const char* name, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], name) == 0) {
            return QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    return QString::fromLatin1(fallback);
}

} // namespace

int main(int argc, char** argv)
{
    const QSize size = PrivateDisplay::parse_size(option(argc, argv, "--screen", "3840x2160"));
    const int ticks = option(argc, argv, "--ticks", "480").toInt();
    const int gap_ms = option(argc, argv, "--gap", "250").toInt();
    const QByteArray label = option(argc, argv, "--label", "screen").toUtf8();
    const bool blur = option(argc, argv, "--blur", "0") == QLatin1String("1");
    PrivateDisplay display(size);
    if (!display.ok() || !paint_desktop(display.name(), size)) {
        std::fprintf(stderr, "no private display\n");
        return 1;
    }
    qputenv("DISPLAY", display.name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_ACCESSIBILITY");
    QStandardPaths::setTestModeEnabled(true);
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    // As the agent starts: one malloc arena for all threads, the capture
    // thread's included.
    desktop().reduce_memory_footprint();
    TimedApplication app(argc, argv);

    QTemporaryDir temp;
    qputenv("LOCALAPPDATA", temp.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp.path());
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location"))
        .setValue(QStringLiteral("service_url"), QStringLiteral("http://127.0.0.1:9"));
    // Offline: every tick ends with its queued row, no upload.
    auto api = std::make_unique<OdooAPI>(QStringLiteral("http://127.0.0.1:9"),
                                         QStringLiteral("bench"), QStringLiteral("bench"));
    api->uid = 1;
    auto db = std::make_unique<OfflineDatabase>(temp.filePath(QStringLiteral("bench.db")));
    TimeTrackingMainWindow window(std::move(api), std::move(db));
    // No location lookup, and a screenshot period of a day: the bench drives the ticks itself.
    window._apply_background_config(QJsonObject{{QStringLiteral("location"), false},
                                                {QStringLiteral("screenshot_interval"), 24 * 60},
                                                {QStringLiteral("screenshot_blur"), blur}});
    window.show();
    window.start_task_tracking(QJsonObject{{QStringLiteral("id"), 1},
                                           {QStringLiteral("name"), QStringLiteral("Bench")},
                                           {QStringLiteral("project_id"), false}});
    run_for(5000); // settles, and takes the screenshot two seconds after the start

    const ProcessStats start = read_process_stats(0);
    std::vector<double> tick_ms;     // the UI thread's share: the call and the finishing step
    std::vector<double> tick_cpu_ms; // the same in CPU time of the UI thread
    std::vector<double> call_ms;
    std::vector<double> finish_ms;
    std::vector<double> whole_ms; // the call to the queued row
    double rss_after_ten = 0;
    double own_after_ten = 0;
    double hwm_after_ten = 0;
    double rss_min = 1e9;
    double rss_max = 0;
    for (int i = 0; i < ticks; ++i) {
        if (i < 10) {
            app.finish_ms = 0;
            app.finish_cpu_ms = 0;
            QElapsedTimer timer;
            timer.start();
            const double cpu_start = thread_cpu_ms();
            window.capture_screenshot();
            const double call = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            const double call_cpu = thread_cpu_ms() - cpu_start;
            while (window.screenshots_awaited() > 0) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            whole_ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            call_ms.push_back(call);
            finish_ms.push_back(app.finish_ms);
            tick_ms.push_back(call + app.finish_ms);
            tick_cpu_ms.push_back(call_cpu + app.finish_cpu_ms);
        } else {
            window.capture_screenshot();
        }
        run_for(i < 10 ? 1000 : gap_ms);
        const ProcessStats now = read_process_stats(0);
        if (i == 9) {
            rss_after_ten = now.rss_mb;
            own_after_ten = now.uss_mb + now.rss_shmem_mb;
            hwm_after_ten = now.hwm_mb;
        }
        if (i >= 9) {
            rss_min = std::min(rss_min, now.rss_mb);
            rss_max = std::max(rss_max, now.rss_mb);
        }
    }
    const ProcessStats end = read_process_stats(0);
    const auto print = [&](const char* name, double value, const char* unit) {
        std::printf("%s_%s: %.2f %s\n", label.constData(), name, value, unit);
    };
    print("screen_pixels", static_cast<double>(size.width()) * size.height() / 1e6, "Mpx");
    print("tick_median_ms", median(tick_ms), "ms");
    print("tick_max_ms", *std::max_element(tick_ms.begin(), tick_ms.end()), "ms");
    print("tick_cpu_median_ms", median(tick_cpu_ms), "ms");
    print("tick_cpu_max_ms", *std::max_element(tick_cpu_ms.begin(), tick_cpu_ms.end()), "ms");
    print("tick_call_median_ms", median(call_ms), "ms");
    print("tick_finish_median_ms", median(finish_ms), "ms");
    print("tick_whole_median_ms", median(whole_ms), "ms");
    print("tick_whole_max_ms", *std::max_element(whole_ms.begin(), whole_ms.end()), "ms");
    print("rss_before_ticks_mb", start.rss_mb, "MB");
    print("rss_after_ten_ticks_mb", rss_after_ten, "MB");
    print("uss_plus_own_shared_after_ten_ticks_mb", own_after_ten, "MB");
    print("hwm_after_ten_ticks_mb", hwm_after_ten, "MB");
    print("hwm_above_rss_before_ticks_mb", hwm_after_ten - start.rss_mb, "MB");
    print("day_ticks", ticks, "ticks");
    print("day_rss_end_mb", end.rss_mb, "MB");
    print("day_rss_anon_end_mb", end.rss_anon_mb, "MB");
    print("day_rss_file_end_mb", end.rss_file_mb, "MB");
    print("day_rss_shmem_end_mb", end.rss_shmem_mb, "MB");
    print("day_uss_end_mb", end.uss_mb, "MB");
    print("day_uss_plus_own_shared_end_mb", end.uss_mb + end.rss_shmem_mb, "MB");
    print("day_rss_spread_mb", rss_max - rss_min, "MB");
    print("day_rss_growth_mb", end.rss_mb - rss_after_ten, "MB");
    std::fflush(stdout);
    window.stop_tracking(false);
    window.stop_background_threads();
    return 0;
}

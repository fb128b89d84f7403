// Runs the real main window tracking a task with nobody at the keyboard and
// prints its CPU share and resident memory:
//   window_footprint_bench [seconds to measure, default 60]
#include "server/odoo_api.h"
#include "store/offline_database.h"
#include "ui/window/time_tracking_main_window.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double rss_mb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// CPU seconds per thread name (the OS thread names Qt gives QThreads).
QMap<QString, double> cpu_by_thread()
{
    QMap<QString, double> result;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = QStringLiteral("/proc/self/task/") % task;
        QFile comm(base % QStringLiteral("/comm"));
        QFile stat(base % QStringLiteral("/stat"));
        if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString name = QString::fromUtf8(comm.readAll().trimmed());
        // Fields after the parenthesised name: utime and stime are the 12th and 13th.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12) {
            result[name] += (fields[11].toDouble() + fields[12].toDouble()) / ticks;
        }
    }
    return result;
}

// Lets events run for `ms` (in a local loop: the application does not quit).
void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // As the agent itself does at start-up: no OpenGL integration on X11.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    QApplication app(argc, argv);
    const int measure_s = argc > 1 ? QByteArray(argv[1]).toInt() : 60;

    QTemporaryDir temp;
    qputenv("LOCALAPPDATA", temp.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp.path());
    // Nothing leaves the machine: no server, and a location service that refuses.
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location"))
        .setValue(QStringLiteral("service_url"), QStringLiteral("http://127.0.0.1:9"));

    auto api = std::make_unique<OdooAPI>(QStringLiteral("http://127.0.0.1:9"),
                                         QStringLiteral("bench"), QStringLiteral("bench"));
    api->uid = 1;
    auto db = std::make_unique<OfflineDatabase>(temp.filePath(QStringLiteral("bench.db")));
    TimeTrackingMainWindow window(std::move(api), std::move(db));
    window.show();
    window.start_task_tracking(QJsonObject{{QStringLiteral("id"), 1},
                                           {QStringLiteral("name"), QStringLiteral("Bench")},
                                           {QStringLiteral("project_id"), false}});

    run_for(5000); // settles, and takes the screenshot two seconds after the start
    const double rss_start = rss_mb();
    const double cpu_start = cpu_seconds();
    const QMap<QString, double> threads_start = cpu_by_thread();
    QElapsedTimer wall;
    wall.start();
    run_for(measure_s * 1000);
    const double cpu_used = cpu_seconds() - cpu_start;
    const double wall_s = static_cast<double>(wall.elapsed()) / 1000.0;
    const double rss_end = rss_mb();
    const QMap<QString, double> threads_end = cpu_by_thread();
    const auto thread_percent = [&](const QString& name) {
        return 100.0 * (threads_end.value(name) - threads_start.value(name)) / wall_s;
    };

    std::printf("window_tracking_cpu_percent: %.3f %%\n", 100.0 * cpu_used / wall_s);
    std::printf(
        "window_ui_thread_cpu_percent: %.3f %%\n",
        thread_percent(QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15)));
    std::printf("window_activity_monitor_cpu_percent: %.3f %%\n",
                thread_percent(QStringLiteral("ActivityMonitor")));
    std::printf("window_rss_mb: %.1f MB\n", rss_end);
    std::printf("window_rss_growth_mb: %.2f MB\n", rss_end - rss_start);
    std::printf("window_measured_seconds: %.1f s\n", wall_s);
    std::printf("window_still_tracking: %d bool\n", window.is_tracking ? 1 : 0);
    std::fflush(stdout);
    window.stop_tracking(false);
    window.stop_background_threads();
    return 0;
}

// Sign-in success to main window painted, with a year of history in the
// store and 50 cached tasks: the real main window built, shown and painted
// for the first time on a private display, right after a sign-in against the
// fake server, timed on the UI thread. The warm-up runs on the sign-in thread
// first, as it does in the agent. Only the first window of a process shows
// the first-use costs (font matching, style sheets, plugins), so each run is
// a fresh process:
//   window_sign_in_bench [--runs N]
#include "bench/support/private_display.h"
#include "bench/support/year_store.h"
#include "core/clock.h"
#include "server/odoo_api.h"
#include "startup/app_entry.h"
#include "startup/warm_up.h"
#include "store/database/offline_database.h"
#include "tests/support/manual_clock.h"
#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/timer/task_item.h"
#include "ui/window/time_tracking_main_window.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>
#include <vector>

namespace {

constexpr int task_count = 50;

// Ends the wait once the first task card's play button has been painted, on
// the next turn of the event loop, so the whole paint pass is inside.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("task_play")) {
            seen_ = true;
            QTimer::singleShot(0, &loop_, &QEventLoop::quit);
        }
        return false;
    }

private:
    QEventLoop& loop_;
    bool seen_ = false;
};

int run_once(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_ACCESSIBILITY");
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    QStandardPaths::setTestModeEnabled(true);
    QLoggingCategory::setFilterRules(QStringLiteral("agent_*.info=false"));
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(application_font());

    FakeOdooServer server;
    const qint64 uid = server.add_user(QStringLiteral("bench"), QStringLiteral("bench"),
                                       QStringLiteral("Bench User"));
    const qint64 project = server.add_project(QStringLiteral("Bench Project"));
    QJsonArray tasks;
    for (int i = 0; i < task_count; ++i) {
        const QString name = QStringLiteral("Bench task %1").arg(i + 1);
        const qint64 id = server.add_task(name, project, {uid});
        tasks.append(QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("project_id"), QJsonArray{project, QStringLiteral("Bench Project")}}});
    }

    QTemporaryDir temp;
    qputenv("LOCALAPPDATA", temp.path().toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp.path());
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location"))
        .setValue(QStringLiteral("service_url"),
                  QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()));
    // The whole year stays: the sync worker's first purge of a year of rows
    // would hold the store for a second while the window is built.
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Store"))
        .setValue(QStringLiteral("retention_days"), 0);
    agent_clock::ManualClock clock(QDateTime(year_store::today, QTime(12, 0), Qt::LocalTime));
    const QString path = temp.filePath(QStringLiteral("time_tracking_offline.db"));
    try {
        // Small images: the window reads none at start, only the rows.
        year_store::generate(path, {7, 4096, 4096, 4096}, uid);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generating the store failed: %s\n", e.what());
        return 1;
    }
    auto db = std::make_unique<OfflineDatabase>(path);
    db->set_kv(QStringLiteral("tasks_") % QString::number(uid), tasks);

    // The sign-in thread: warm-up, then the sign-in itself.
    auto api = std::make_unique<OdooAPI>(server.url(), QStringLiteral("bench"),
                                         QStringLiteral("bench"), QStringLiteral("odoo"));
    bool signed_in = false;
    std::thread sign_in([&] {
        warm_up_components();
        signed_in = api->sign_in().ok();
    });
    sign_in.join();
    if (!signed_in) {
        std::fprintf(stderr, "the sign-in failed\n");
        return 1;
    }

    QEventLoop loop;
    FirstPaint first_paint(loop);
    app.installEventFilter(&first_paint);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    TimeTrackingMainWindow window(std::move(api), std::move(db));
    const double built_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    window.show();
    loop.exec();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("built: %.2f\n", built_ms);
    app.removeEventFilter(&first_paint);
    const auto cards = window.tasks_container()->findChildren<TaskItem*>();
    if (cards.size() != task_count) {
        std::fprintf(stderr, "expected %d task cards, found %lld\n", task_count,
                     static_cast<long long>(cards.size()));
        return 1;
    }
    std::printf("once: %.2f\n", ms);
    std::fflush(stdout);
    window.stop_background_threads();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--once") == 0) {
        return run_once(argc, argv);
    }
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());
        }
    }
    QCoreApplication app(argc, argv);
    PrivateDisplay display(QSize(1920, 1080));
    if (!display.ok()) {
        std::fprintf(stderr, "no private display\n");
        return 1;
    }
    std::vector<double> times;
    std::vector<double> built_times;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display.name());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        const QByteArray out = child.readAllStandardOutput();
        const int at = out.indexOf("once: ");
        if (at < 0) {
            std::fprintf(stderr, "run %d printed no time\n", i + 1);
            return 1;
        }
        times.push_back(out.mid(at + 6, out.indexOf('\n', at) - at - 6).trimmed().toDouble());
        const int built = out.indexOf("built: ");
        if (built >= 0) {
            built_times.push_back(
                out.mid(built + 7, out.indexOf('\n', built) - built - 7).trimmed().toDouble());
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("sign_in_to_painted_runs: %d runs\n", runs);
    std::printf("sign_in_to_painted_min_ms: %.2f ms\n", times.front());
    std::printf("sign_in_to_painted_max_ms: %.2f ms\n", times.back());
    std::printf("sign_in_to_painted_median_ms: %.2f ms\n", times[times.size() / 2]);
    if (built_times.size() == times.size()) {
        std::sort(built_times.begin(), built_times.end());
        std::printf("sign_in_to_window_built_median_ms: %.2f ms\n",
                    built_times[built_times.size() / 2]);
    }
    return 0;
}

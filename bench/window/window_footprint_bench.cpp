// Footprint of the real agent, measured from outside: the release executable
// signs in against the fake Odoo server on a private display of the chosen
// size, adopts the session the server already runs, and tracks with nobody at
// the keyboard (one screenshot a minute, or every --shot-minutes) while /proc is
// read around the run. With --before, an earlier build is measured first in
// the same run, on the same display, for a side-by-side comparison ("_before"
// and "_after" figures). Last, a plain Qt 5 widgets window on the same stack
// is measured as the floor ("_plain_qt" figures):
//   window_footprint_bench [--agent PATH] [--before PATH] [--seconds N]
//                          [--screen WxH] [--shot-minutes N] [--label L]
// Memory: RSS, PSS, USS (private pages, smaps_rollup) and the process's own
// shared memory (RssShmem: the grab buffer, Qt's shared window images).
// Runs under scripts/headless, whose session bus and keyring it uses. Every
// figure is printed as "<label>_<name>: value unit".
#include "bench/support/agent_driving.h"
#include "bench/support/private_display.h"
#include "bench/support/process_stats.h"
#include "core/clock.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

using agent_driving::password;
using agent_driving::remember_password;
using agent_driving::run_for;
using agent_driving::user;
using agent_driving::visible_window;
using agent_driving::wait_until;
using agent_driving::xdotool;

constexpr int task_count = 50;

// A server as the agent meets it in the morning: 50 tasks, and a session
// that already runs, so the agent adopts it right after the sign-in.
void seed(FakeOdooServer& server, int shot_minutes)
{
    const qint64 uid = server.add_user(user, password, QStringLiteral("Bench User"));
    const qint64 project = server.add_project(QStringLiteral("Bench Project"));
    qint64 first_task = 0;
    for (int i = 0; i < task_count; ++i) {
        const qint64 id =
            server.add_task(QStringLiteral("Bench task %1").arg(i + 1), project, {uid});
        first_task = first_task ? first_task : id;
    }
    FakeEntry running;
    running.user_id = uid;
    running.task_id = first_task;
    running.project_id = project;
    running.start_time =
        agent_clock::now_utc().addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    server.add_entry(running);
    // An idle user must not be stopped by the idle limit during the run.
    server.set_config(QJsonObject{{QStringLiteral("screenshots"), true},
                                  {QStringLiteral("activity"), true},
                                  {QStringLiteral("location"), false},
                                  {QStringLiteral("screenshot_interval"), shot_minutes},
                                  {QStringLiteral("idle_minutes"), 10000}});
}

void print_memory(const std::function<void(const char*, double, const char*)>& print,
                  const ProcessStats& stats)
{
    print("rss_mb", stats.rss_mb, "MB");
    print("rss_anon_mb", stats.rss_anon_mb, "MB");
    print("rss_file_mb", stats.rss_file_mb, "MB");
    print("rss_shmem_mb", stats.rss_shmem_mb, "MB");
    print("pss_mb", stats.pss_mb, "MB");
    print("uss_mb", stats.uss_mb, "MB");
    print("uss_plus_own_shared_mb", stats.uss_mb + stats.rss_shmem_mb, "MB");
    print("private_dirty_mb", stats.private_dirty_mb, "MB");
    print("hwm_mb", stats.hwm_mb, "MB");
}

std::function<void(const char*, double, const char*)> printer(const QByteArray& label)
{
    return [label](const char* name, double value, const char* unit) {
        std::printf("%s_%s: %.3f %s\n", label.constData(), name, value, unit);
    };
}

// One agent's run, its figures printed under `label`; 0 when it could be measured.
int measure_agent(const QString& executable, const QString& display, int seconds, int shot_minutes,
                  const QByteArray& label)
{
    FakeOdooServer server;
    seed(server, shot_minutes);

    QTemporaryDir home;
    agent_driving::write_agent_settings(home, server.url(), user);
    if (!remember_password(password)) {
        std::fprintf(stderr, "the credential store did not take the password\n");
        return 1;
    }

    QProcess agent;
    if (!agent_driving::start_agent(agent, executable, display, home)) {
        std::fprintf(stderr, "the agent did not start\n");
        return 1;
    }
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        agent.kill();
        agent.waitForFinished(10000);
        return 1;
    };
    QByteArray login;
    if (!wait_until(
            [&] {
                return !(login = visible_window(display, QStringLiteral("Time Tracking - Login")))
                            .isEmpty();
            },
            30000)) {
        return fail("no sign-in window");
    }
    run_for(500); // the dialog reads the remembered password
    xdotool(display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                      QString::fromLatin1(login), QStringLiteral("key"), QStringLiteral("Return")});
    if (!wait_until(
            [&] {
                return !server.requests_to(QStringLiteral("/api/time-tracking/active")).isEmpty();
            },
            30000)) {
        return fail("the agent did not sign in");
    }
    run_for(10000); // the first pass settles: tasks, configuration, the adopted session

    const int pid = static_cast<int>(agent.processId());
    const ProcessStats before = read_process_stats(pid);
    if (before.ok && !before.owner_fields) {
        return fail("the agent is not dumpable, so its /proc files are root's: run the bench "
                    "as root");
    }
    QElapsedTimer wall;
    wall.start();
    run_for(seconds * 1000);
    const ProcessStats after = read_process_stats(pid);
    const double wall_s = static_cast<double>(wall.elapsed()) / 1000.0;
    if (!before.ok || !after.ok || agent.state() != QProcess::Running) {
        return fail("the agent ended during the run");
    }

    const auto print = printer(label);
    const auto thread_delta = [&](const ThreadStats* end, const ThreadStats* start, bool switches) {
        if (!end || !start) {
            return -1.0;
        }
        return switches ? static_cast<double>(end->switches - start->switches) / wall_s
                        : 100.0 * (end->cpu_seconds - start->cpu_seconds) / wall_s;
    };
    const QString monitor = QStringLiteral("ActivityMonitor");
    print("measured_seconds", wall_s, "s");
    print("cpu_percent", 100.0 * (after.cpu_seconds - before.cpu_seconds) / wall_s, "%");
    print("ui_thread_cpu_percent", thread_delta(after.thread(pid), before.thread(pid), false), "%");
    print("activity_thread_cpu_percent",
          thread_delta(after.thread(monitor), before.thread(monitor), false), "%");
    print("wakeups_per_second", static_cast<double>(after.switches() - before.switches()) / wall_s,
          "/s");
    print("activity_thread_wakeups_per_second",
          thread_delta(after.thread(monitor), before.thread(monitor), true), "/s");
    print("ui_thread_wakeups_per_second", thread_delta(after.thread(pid), before.thread(pid), true),
          "/s");
    // Every other thread's wake-ups, so that the ones that still wake show by name.
    for (const ThreadStats& end : after.thread_list) {
        if (end.tid == pid || end.name == monitor) {
            continue;
        }
        QString name = end.name;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        const QByteArray figure =
            QStringLiteral("thread_%1_%2_wakeups_per_second").arg(name).arg(end.tid).toUtf8();
        print(figure.constData(), thread_delta(&end, before.thread(end.tid), true), "/s");
    }
    print("rss_start_mb", before.rss_mb, "MB");
    print("uss_plus_own_shared_start_mb", before.uss_mb + before.rss_shmem_mb, "MB");
    print_memory(print, after);
    print("threads", after.threads, "threads");
    print("fds", after.fds, "fds");
    print("screenshots_uploaded", static_cast<double>(server.screenshots().size()), "shots");
    std::fflush(stdout);
    agent.terminate();
    if (!agent.waitForFinished(20000)) {
        agent.kill();
        agent.waitForFinished(10000);
    }
    return 0;
}

// The plain Qt window's figures under `label`, after `seconds` shown.
int measure_plain_window(const QString& display, int seconds, const QByteArray& label)
{
    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("QT_ACCESSIBILITY"));
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(PLAIN_QT_WINDOW), {});
    if (!window.waitForStarted(10000) ||
        !wait_until(
            [&] { return !visible_window(display, QStringLiteral("Plain Qt window")).isEmpty(); },
            30000)) {
        std::fprintf(stderr, "the plain Qt window did not show\n");
        window.kill();
        window.waitForFinished(10000);
        return 1;
    }
    run_for(2000);
    const int pid = static_cast<int>(window.processId());
    const ProcessStats before = read_process_stats(pid);
    QElapsedTimer wall;
    wall.start();
    run_for(seconds * 1000);
    const ProcessStats after = read_process_stats(pid);
    const double wall_s = static_cast<double>(wall.elapsed()) / 1000.0;
    const auto print = printer(label);
    print("measured_seconds", wall_s, "s");
    print("cpu_percent", 100.0 * (after.cpu_seconds - before.cpu_seconds) / wall_s, "%");
    print("wakeups_per_second", static_cast<double>(after.switches() - before.switches()) / wall_s,
          "/s");
    print_memory(print, after);
    std::fflush(stdout);
    window.terminate();
    if (!window.waitForFinished(10000)) {
        window.kill();
        window.waitForFinished(10000);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption agent_option(QStringLiteral("agent"), QStringLiteral("Executable."),
                                          QStringLiteral("path"), QStringLiteral(AGENT_EXECUTABLE));
    const QCommandLineOption before_option(QStringLiteral("before"),
                                           QStringLiteral("An earlier executable, measured first."),
                                           QStringLiteral("path"));
    const QCommandLineOption seconds_option(QStringLiteral("seconds"),
                                            QStringLiteral("Measured seconds."),
                                            QStringLiteral("n"), QStringLiteral("600"));
    const QCommandLineOption screen_option(QStringLiteral("screen"), QStringLiteral("Screen size."),
                                           QStringLiteral("WxH"), QStringLiteral("1920x1080"));
    const QCommandLineOption label_option(QStringLiteral("label"),
                                          QStringLiteral("Prefix of the figures."),
                                          QStringLiteral("text"), QStringLiteral("agent"));
    const QCommandLineOption shot_minutes_option(
        QStringLiteral("shot-minutes"), QStringLiteral("Screenshot interval the server sets."),
        QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({agent_option, before_option, seconds_option, screen_option,
                       shot_minutes_option, label_option});
    parser.process(app);
    const int seconds = parser.value(seconds_option).toInt();
    const int shot_minutes = parser.value(shot_minutes_option).toInt();
    const QByteArray label = parser.value(label_option).toUtf8();

    PrivateDisplay display(PrivateDisplay::parse_size(parser.value(screen_option)));
    if (!display.ok()) {
        std::fprintf(stderr, "no private display\n");
        return 1;
    }
    const bool compare = parser.isSet(before_option);
    if (compare && measure_agent(parser.value(before_option), display.name(), seconds, shot_minutes,
                                 label + "_before") != 0) {
        return 1;
    }
    if (measure_agent(parser.value(agent_option), display.name(), seconds, shot_minutes,
                      compare ? label + "_after" : label) != 0) {
        return 1;
    }
    return measure_plain_window(display.name(), std::min(seconds, 60), label + "_plain_qt");
}

// A hostile server against the real agent, measured from outside: for each
// attack the release executable signs in against the fake Odoo server on a
// private display, the server answers one query in a hostile way, and the
// bench reads the agent's peak resident memory (VmHWM in /proc/PID/status) and
// how long its UI thread takes to answer while the attack runs; then the
// fault is cleared and the bench checks the agent is back to normal.
//   window_attack_bench [--agent PATH] [--attack NAME]... [--attack-seconds N]
//                       [--recovery-seconds N]
// Attacks: tasks_million, gallery_hundred_thousand, entries_million,
// sign_in_20mb, huge_task_name, drip, negative_uid (all when none is named).
// Runs under scripts/headless, as root (the agent is not dumpable, so its
// /proc files are root's). Every figure is printed as "<attack>_<name>: value unit".
//
// The answer time is the X _NET_WM_PING round trip. The bench sends the
// agent's top-level window a WM_PROTOCOLS client message carrying
// _NET_WM_PING and a stamp; Qt's xcb plugin answers it by sending the message
// back to the root window, which the bench watches (SubstructureNotify). Qt
// reads X events on a reader thread but handles them, the ping included, in
// the GUI thread's event loop: the answer comes only once the UI thread gets
// back to its event loop, so a UI thread busy parsing, laying out or blocked
// on a transfer shows as a long round trip. Pings go every 200 ms during the
// attack, each waited for up to the attack's end; the figures are the longest
// and the median round trip.
//
// Back to normal: the fault is cleared; for the main-window attacks the agent
// must ask for the tasks again (its minute refresh) and get the normal answer,
// still run, and answer a ping within a second; for the sign-in attacks a new
// sign-in must open the main window.
#include "bench/support/agent_driving.h"
#include "bench/support/private_display.h"
#include "bench/support/process_stats.h"
#include "core/clock.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <poll.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>
#include <X11/Xlib.h>

namespace {

using agent_driving::entry_path;
using agent_driving::login_title;
using agent_driving::main_title;
using agent_driving::password;
using agent_driving::remember_password;
using agent_driving::run_for;
using agent_driving::task_path;
using agent_driving::user;
using agent_driving::visible_window;
using agent_driving::wait_until;
using agent_driving::xdotool;

const QString shot_path =
    QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read");
const QString auth_path = QStringLiteral("/web/session/authenticate");
constexpr int task_count = 50;

// The peak resident set (VmHWM) of a process in MB; -1 when unreadable.
double peak_rss_mb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

double current_rss_mb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

// _NET_WM_PING round trips to one window, as a window manager sends them.
class Pinger final {
public:
    explicit Pinger(const QString& display) : display_(XOpenDisplay(display.toLatin1().constData()))
    {
        if (display_) {
            // A window that went away with its agent is no reason to end the bench.
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
            root_ = DefaultRootWindow(display_);
            XSelectInput(display_, root_, StructureNotifyMask | SubstructureNotifyMask);
            protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
            ping_ = XInternAtom(display_, "_NET_WM_PING", False);
            XFlush(display_);
        }
    }
    ~Pinger()
    {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    // The round trip in ms; -1 when no answer came within limit_ms.
    double round_trip(unsigned long window, int limit_ms)
    {
        if (!display_ || window == 0) {
            return -1;
        }
        const long stamp = ++stamp_;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping_);
        event.xclient.data.l[1] = stamp;
        event.xclient.data.l[2] = static_cast<long>(window);
        QElapsedTimer clock;
        clock.start();
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
        while (true) {
            while (XPending(display_) > 0) {
                XEvent reply;
                XNextEvent(display_, &reply);
                if (reply.type == ClientMessage && reply.xclient.message_type == protocols_ &&
                    static_cast<Atom>(reply.xclient.data.l[0]) == ping_ &&
                    reply.xclient.data.l[1] == stamp) {
                    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
                }
            }
            const qint64 left = limit_ms - clock.elapsed();
            if (left <= 0) {
                return -1;
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left));
        }
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    Atom protocols_ = 0;
    Atom ping_ = 0;
    long stamp_ = 0;
};

struct Attack {
    QString name;
    bool at_sign_in = false; // measured at the sign-in window
    std::function<void(FakeOdooServer&, qint64 uid)> start;
    QString attacked_path; // the path whose fault is cleared
};

QJsonObject task_record(qint64 uid, qint64 project)
{
    return QJsonObject{
        {QStringLiteral("id"), 900001},
        {QStringLiteral("name"), QStringLiteral("Hostile task")},
        {QStringLiteral("project_id"), QJsonArray{project, QStringLiteral("Bench Project")}},
        {QStringLiteral("user_ids"), QJsonArray{uid}},
        {QStringLiteral("write_date"), QStringLiteral("2026-01-01 08:00:00")}};
}

QList<Attack> attacks()
{
    constexpr qint64 project = 1;
    QList<Attack> list;
    list.append({QStringLiteral("tasks_million"), false,
                 [](FakeOdooServer& server, qint64 uid) {
                     server.inject(
                         task_path,
                         FakeFault::many_records(task_record(uid, project), 1000000).repeat(-1));
                 },
                 task_path});
    list.append({QStringLiteral("gallery_hundred_thousand"), false,
                 [](FakeOdooServer& server, qint64 uid) {
                     const QJsonObject shot{
                         {QStringLiteral("id"), 700001},
                         {QStringLiteral("user_id"), QJsonArray{uid, QStringLiteral("Bench User")}},
                         {QStringLiteral("entry_id"), false},
                         {QStringLiteral("captured_at"), QStringLiteral("2026-01-01 08:00:00")},
                         {QStringLiteral("create_date"), QStringLiteral("2026-01-01 08:00:00")},
                         {QStringLiteral("active_window"), QStringLiteral("Hostile window")},
                         {QStringLiteral("image_thumbnail"), false}};
                     server.inject(shot_path, FakeFault::many_records(shot, 100000).repeat(-1));
                 },
                 shot_path});
    list.append(
        {QStringLiteral("entries_million"), false,
         [](FakeOdooServer& server, qint64 uid) {
             const QString today = agent_clock::now_utc().toString(QStringLiteral("yyyy-MM-dd"));
             const QJsonObject entry{
                 {QStringLiteral("id"), 800001},
                 {QStringLiteral("user_id"), QJsonArray{uid, QStringLiteral("Bench User")}},
                 {QStringLiteral("task_id"), false},
                 {QStringLiteral("project_id"),
                  QJsonArray{project, QStringLiteral("Bench Project")}},
                 {QStringLiteral("start_time"), QString(today + QStringLiteral(" 00:00:01"))},
                 {QStringLiteral("end_time"), QString(today + QStringLiteral(" 00:00:02"))},
                 {QStringLiteral("description"), QStringLiteral("Hostile entry")},
                 {QStringLiteral("productivity"), 0}};
             server.inject(entry_path, FakeFault::many_records(entry, 1000000).repeat(-1));
         },
         entry_path});
    list.append(
        {QStringLiteral("sign_in_20mb"), true,
         [](FakeOdooServer& server, qint64) {
             server.inject(
                 auth_path,
                 FakeFault::stream(R"({"jsonrpc":"2.0","id":null,"result":{"uid":false,"name":")",
                                   "x", 20 * 1024 * 1024, "", "\"}}")
                     .repeat(-1));
         },
         auth_path});
    list.append({QStringLiteral("huge_task_name"), false,
                 [](FakeOdooServer& server, qint64 uid) {
                     QJsonObject record = task_record(uid, project);
                     record.remove(QStringLiteral("name"));
                     server.inject(task_path, FakeFault::long_text_record(
                                                  record, QStringLiteral("name"), 100 * 1024 * 1024)
                                                  .repeat(-1));
                 },
                 task_path});
    list.append({QStringLiteral("drip"), false,
                 [](FakeOdooServer& server, qint64) {
                     server.inject(task_path, FakeFault::drip(1000).repeat(-1));
                 },
                 task_path});
    list.append({QStringLiteral("negative_uid"), true,
                 [](FakeOdooServer& server, qint64) { server.set_answered_uid(QJsonValue(-2)); },
                 auth_path});
    return list;
}

struct Figures {
    double hwm_mb = -1;
    double rss_end_mb = -1;
    double ping_max_ms = -1;
    double ping_median_ms = -1;
    int pings = 0;
    int pings_unanswered = 0;
    int main_window_opened = -1; // sign-in attacks only
    int recovered = 0;
    int attacked_queries = -1;      // main-window attacks: queries that met the fault
    int asked_again = -1;           // main-window attacks: tasks asked for after the fault
    double recovery_answer_ms = -1; // main-window attacks: the ping after it
};

class AttackRun final {
public:
    AttackRun(const QString& agent_path, const Attack& attack, int attack_seconds,
              int recovery_seconds)
        : agent_path_(agent_path), attack_(attack), attack_seconds_(attack_seconds),
          recovery_seconds_(recovery_seconds)
    {
    }

    int run(Figures& figures)
    {
        PrivateDisplay display(QSize(1920, 1080));
        if (!display.ok()) {
            std::fprintf(stderr, "no private display\n");
            return 1;
        }
        display_ = display.name();
        FakeOdooServer server;
        const qint64 uid = seed(server);
        QTemporaryDir home;
        agent_driving::write_agent_settings(home, server.url(), user);
        attack_.start(server, uid);

        QProcess agent;
        if (!agent_driving::start_agent(agent, agent_path_, display_, home)) {
            std::fprintf(stderr, "%s: the agent did not start\n", qPrintable(attack_.name));
            return 1;
        }
        const int code = drive(agent, server, figures);
        agent.terminate();
        if (!agent.waitForFinished(10000)) {
            agent.kill();
            agent.waitForFinished(10000);
        }
        return code;
    }

private:
    qint64 seed(FakeOdooServer& server)
    {
        const qint64 uid = server.add_user(user, password, QStringLiteral("Bench User"));
        const qint64 project = server.add_project(QStringLiteral("Bench Project"));
        for (int i = 0; i < task_count; ++i) {
            server.add_task(QStringLiteral("Bench task %1").arg(i + 1), project, {uid});
        }
        server.set_config(QJsonObject{{QStringLiteral("screenshots"), false},
                                      {QStringLiteral("activity"), true},
                                      {QStringLiteral("location"), false},
                                      {QStringLiteral("screenshot_interval"), 10},
                                      {QStringLiteral("idle_minutes"), 10000}});
        return uid;
    }

    void press_return(const QByteArray& window)
    {
        xdotool(display_,
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                 QString::fromLatin1(window), QStringLiteral("key"), QStringLiteral("Return")});
    }

    // Pings `window` every 200 ms for `seconds`, stopping early at the
    // agent's end or beyond 2 GB resident.
    void watch(unsigned long window, int seconds, QProcess& agent, Figures& figures)
    {
        Pinger pinger(display_);
        std::vector<double> trips;
        QDeadlineTimer end(seconds * 1000);
        while (!end.hasExpired() && agent.state() == QProcess::Running) {
            const double trip = pinger.round_trip(
                window, static_cast<int>(std::max<qint64>(1000, end.remainingTime())));
            if (trip < 0) {
                ++figures.pings_unanswered;
            } else {
                trips.push_back(trip);
            }
            figures.hwm_mb = std::max(figures.hwm_mb, peak_rss_mb(agent.processId()));
            if (current_rss_mb(agent.processId()) > 2048) {
                std::fprintf(stderr, "%s: beyond 2 GB resident, stopped\n",
                             qPrintable(attack_.name));
                agent.kill();
                break;
            }
            run_for(200);
        }
        figures.pings = static_cast<int>(trips.size()) + figures.pings_unanswered;
        if (!trips.empty()) {
            std::sort(trips.begin(), trips.end());
            figures.ping_max_ms = trips.back();
            figures.ping_median_ms = trips[trips.size() / 2];
        }
    }

    int drive(QProcess& agent, FakeOdooServer& server, Figures& figures)
    {
        QByteArray login;
        if (!wait_until([&] { return !(login = visible_window(display_, login_title)).isEmpty(); },
                        30000)) {
            std::fprintf(stderr, "%s: no sign-in window\n", qPrintable(attack_.name));
            return 1;
        }
        run_for(500); // the dialog reads the remembered password
        press_return(login);
        if (attack_.at_sign_in) {
            watch(login.toULong(), attack_seconds_, agent, figures);
            figures.main_window_opened = visible_window(display_, main_title).isEmpty() ? 0 : 1;
            figures.rss_end_mb = current_rss_mb(agent.processId());
            server.clear_faults();
            server.set_answered_uid(std::nullopt);
            // A new sign-in opens the main window.
            bool opened = false;
            for (int attempt = 0; attempt < 3 && !opened && agent.state() == QProcess::Running;
                 ++attempt) {
                const QByteArray again = visible_window(display_, login_title);
                if (!again.isEmpty()) {
                    press_return(again);
                }
                opened = wait_until([&] { return !visible_window(display_, main_title).isEmpty(); },
                                    10000);
            }
            figures.recovered = opened ? 1 : 0;
            return 0;
        }

        QByteArray main;
        if (!wait_until([&] { return !(main = visible_window(display_, main_title)).isEmpty(); },
                        30000)) {
            std::fprintf(stderr, "%s: no main window\n", qPrintable(attack_.name));
            return 1;
        }
        if (attack_.name.startsWith(QLatin1String("gallery"))) {
            // The gallery's sidebar button: the third of the page buttons.
            run_for(1000);
            xdotool(display_,
                    {QStringLiteral("mousemove"), QStringLiteral("--window"),
                     QString::fromLatin1(main), QStringLiteral("40"), QStringLiteral("276"),
                     QStringLiteral("click"), QStringLiteral("1")});
        }
        watch(main.toULong(), attack_seconds_, agent, figures);
        figures.rss_end_mb = current_rss_mb(agent.processId());
        figures.attacked_queries =
            static_cast<int>(server.requests_to(attack_.attacked_path).size());

        server.clear_faults();
        const qsizetype asked = server.requests_to(task_path).size();
        const bool asked_again = wait_until(
            [&] {
                return server.requests_to(task_path).size() > asked ||
                       agent.state() != QProcess::Running;
            },
            recovery_seconds_ * 1000);
        run_for(2000); // the normal answer arrives and is shown
        Pinger pinger(display_);
        const double trip = pinger.round_trip(main.toULong(), 1000);
        figures.asked_again = asked_again ? 1 : 0;
        figures.recovery_answer_ms = trip;
        figures.recovered = asked_again && agent.state() == QProcess::Running && trip >= 0 ? 1 : 0;
        return 0;
    }

    QString agent_path_;
    Attack attack_;
    int attack_seconds_;
    int recovery_seconds_;
    QString display_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption agent_option(QStringLiteral("agent"), QStringLiteral("Executable."),
                                          QStringLiteral("path"), QStringLiteral(AGENT_EXECUTABLE));
    const QCommandLineOption attack_option(QStringLiteral("attack"),
                                           QStringLiteral("Attack to run (repeatable)."),
                                           QStringLiteral("name"));
    const QCommandLineOption attack_seconds_option(QStringLiteral("attack-seconds"),
                                                   QStringLiteral("Seconds each attack runs."),
                                                   QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption recovery_seconds_option(
        QStringLiteral("recovery-seconds"),
        QStringLiteral("Longest wait for the next task refresh after the attack."),
        QStringLiteral("n"), QStringLiteral("55"));
    parser.addOptions(
        {agent_option, attack_option, attack_seconds_option, recovery_seconds_option});
    parser.process(app);
    const QStringList chosen = parser.values(attack_option);
    if (!remember_password(password)) {
        std::fprintf(stderr, "the credential store did not take the password\n");
        return 1;
    }
    int failures = 0;
    bool any = false;
    for (const Attack& attack : attacks()) {
        if (!chosen.isEmpty() && !chosen.contains(attack.name)) {
            continue;
        }
        any = true;
        Figures figures;
        AttackRun run(parser.value(agent_option), attack,
                      parser.value(attack_seconds_option).toInt(),
                      parser.value(recovery_seconds_option).toInt());
        if (run.run(figures) != 0) {
            ++failures;
            continue;
        }
        const QByteArray name = attack.name.toUtf8();
        const auto print = [&](const char* figure, double value, const char* unit) {
            std::printf("%s_%s: %.3f %s\n", name.constData(), figure, value, unit);
        };
        print("peak_rss_mb", figures.hwm_mb, "MB");
        print("rss_after_attack_mb", figures.rss_end_mb, "MB");
        print("ui_answer_max_ms", figures.ping_max_ms, "ms");
        print("ui_answer_median_ms", figures.ping_median_ms, "ms");
        print("ui_pings", figures.pings, "pings");
        print("ui_pings_unanswered", figures.pings_unanswered, "pings");
        if (figures.main_window_opened >= 0) {
            print("main_window_opened", figures.main_window_opened, "bool");
        }
        if (figures.attacked_queries >= 0) {
            print("attacked_queries", figures.attacked_queries, "queries");
        }
        if (figures.asked_again >= 0) {
            print("tasks_asked_after_attack", figures.asked_again, "bool");
            print("ui_answer_after_attack_ms", figures.recovery_answer_ms, "ms");
        }
        print("recovered", figures.recovered, "bool");
        std::fflush(stdout);
    }
    if (!any) {
        std::fprintf(stderr, "no such attack\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

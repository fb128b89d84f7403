// Hours against a moving clock, measured from outside: the release executable
// signs in against the fake Odoo server on a private display, a session is
// started and stopped with the mouse, and the bench compares what the server
// keeps with the truth. The agent's clock is moved with libfaketime (a
// timestamp file the bench rewrites while the agent runs; its monotonic and
// boot clocks stay real, as under an NTP step), the server's with
// set_clock_offset(). The bench's own clock is the true one.
//   clock_bench [--agent PATH] [--before PATH] [--case NAME]...
// With --before, every case runs against that executable too and the table
// shows both. Runs under scripts/headless (its keyring keeps the password).
// Prints one table row per case and executable; no figure is asserted.
#include "bench/clock/screen_text.h"
#include "bench/support/agent_driving.h"
#include "bench/support/private_display.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

using agent_driving::entry_path;
using agent_driving::login_title;
using agent_driving::main_title;
using agent_driving::password;
using agent_driving::run_for;
using agent_driving::task_path;
using agent_driving::user;
using agent_driving::visible_window;
using agent_driving::wait_until;
using agent_driving::xdotool;
using screen_text::grab_window;
using screen_text::read_text;
using screen_text::worked_today;

const QString server_format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr qint64 ten_minutes = 600;

enum class Kind {
    Session,  // a session started and stopped; what the server keeps of it
    Header,   // the header's elapsed time read off the screen after a step back
    Midnight, // "Worked Today" read off the screen before and after local midnight
};

struct Case {
    QString name;
    Kind kind = Kind::Session;
    QString locale;              // LANG and LC_ALL; empty: the bench's own
    QString zone;                // TZ; empty: UTC
    qint64 agent_ahead_s = 0;    // the agent's clock minus the server's
    std::optional<QDateTime> at; // both clocks moved to this moment (UTC) at the start
    bool offline = false;        // the session runs while the server answers 502
    qint64 step_s = 0;           // the agent's clock set by this mid-session
    qint64 replay_after_utc = 0; // offline: back online no earlier than this (UTC, s)
};

QList<Case> cases()
{
    const QString berlin = QStringLiteral("Europe/Berlin");
    // 02:59:20 CEST of the fall-back night: the session lies in the hour that
    // repeats, and the clocks go back while the agent is still offline.
    const QDateTime fall_back(QDate(2026, 10, 25), QTime(0, 59, 20), Qt::UTC);
    // 23:58:50 in Berlin: the sign-in is over before midnight.
    const QDateTime before_midnight(QDate(2027, 1, 14), QTime(22, 58, 50), Qt::UTC);
    QList<Case> list;
    for (const char* locale : {"ar_EG.UTF-8", "fa_IR.UTF-8", "bn_BD.UTF-8"}) {
        list.append({QStringLiteral("offline_%1").arg(QLatin1String(locale).left(5)),
                     Kind::Session,
                     QString::fromLatin1(locale),
                     {},
                     0,
                     {},
                     true});
    }
    list.append(
        {QStringLiteral("step_forward_online"), Kind::Session, {}, {}, 0, {}, false, ten_minutes});
    list.append(
        {QStringLiteral("step_forward_offline"), Kind::Session, {}, {}, 0, {}, true, ten_minutes});
    list.append(
        {QStringLiteral("step_back_offline"), Kind::Session, {}, {}, 0, {}, true, -ten_minutes});
    list.append(
        {QStringLiteral("step_back_header"), Kind::Header, {}, {}, 0, {}, false, -ten_minutes});
    list.append(
        {QStringLiteral("agent_ahead_offline"), Kind::Session, {}, {}, ten_minutes, {}, true});
    list.append(
        {QStringLiteral("agent_behind_offline"), Kind::Session, {}, {}, -ten_minutes, {}, true});
    list.append({QStringLiteral("dst_fall_back_offline"),
                 Kind::Session,
                 {},
                 berlin,
                 0,
                 fall_back,
                 true,
                 0,
                 fall_back.addSecs(50).toSecsSinceEpoch()});
    list.append(
        {QStringLiteral("midnight_worked_today"), Kind::Midnight, {}, berlin, 0, before_midnight});
    return list;
}

struct Outcome {
    QString true_start;
    QString true_end;
    qint64 true_length = -1;
    QString server_start;
    QString server_end;
    qint64 server_length = -1;
    QString note;
};

class CaseRun final {
public:
    CaseRun(const QString& agent_path, const QString& faketime, const Case& c)
        : agent_path_(agent_path), faketime_(faketime), case_(c)
    {
    }

    Outcome run()
    {
        Outcome outcome;
        PrivateDisplay display(QSize(1920, 1080));
        if (!display.ok()) {
            outcome.note = QStringLiteral("no private display");
            return outcome;
        }
        display_ = display.name();
        // How far both clocks are moved from the true one, then the agent's on top.
        shift_s_ = case_.at ? QDateTime::currentDateTimeUtc().secsTo(*case_.at) : 0;
        server_.set_clock_offset(shift_s_);
        uid_ = server_.add_user(user, password, QStringLiteral("Bench User"));
        task_ = server_.add_task(QStringLiteral("Clock task"),
                                 server_.add_project(QStringLiteral("Bench Project")), {uid_});
        server_.set_config(QJsonObject{{QStringLiteral("screenshots"), false},
                                       {QStringLiteral("activity"), true},
                                       {QStringLiteral("location"), false},
                                       {QStringLiteral("screenshot_interval"), 10},
                                       {QStringLiteral("idle_minutes"), 10000}});
        if (case_.kind == Kind::Midnight) {
            seed_earlier_today();
        }
        agent_driving::write_agent_settings(home_, server_.url(), user);
        clock_file_ = home_.filePath(QStringLiteral("faketime.rc"));
        set_agent_offset(shift_s_ + case_.agent_ahead_s);

        QProcess agent;
        // One agent per machine: one that quits at once met another's guard
        // (another bench's, say), so it is started again once that one is gone.
        for (int attempt = 0;; ++attempt) {
            if (!agent_driving::start_agent(agent, agent_path_, display_, home_, environment())) {
                outcome.note = QStringLiteral("the agent did not start");
                return outcome;
            }
            if (agent.waitForFinished(3000) && attempt < 60) {
                run_for(5000);
                continue;
            }
            break;
        }
        if (sign_in(outcome)) {
            switch (case_.kind) {
            case Kind::Session:
                drive_session(outcome);
                break;
            case Kind::Header:
                drive_header(outcome);
                break;
            case Kind::Midnight:
                drive_midnight(outcome);
                break;
            }
        }
        agent.terminate();
        if (!agent.waitForFinished(10000)) {
            agent.kill();
            agent.waitForFinished(10000);
        }
        return outcome;
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LD_PRELOAD"), faketime_);
        env.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), clock_file_);
        env.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
        // An NTP step moves the wall clock only; uptime runs on.
        env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        env.insert(QStringLiteral("TZ"), case_.zone.isEmpty() ? QStringLiteral("UTC") : case_.zone);
        if (!case_.locale.isEmpty()) {
            env.insert(QStringLiteral("LANG"), case_.locale);
            env.insert(QStringLiteral("LC_ALL"), case_.locale);
        }
        return env;
    }

    void set_agent_offset(qint64 seconds)
    {
        agent_offset_s_ = seconds;
        QFile file(clock_file_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(QByteArray(seconds < 0 ? "" : "+") + QByteArray::number(seconds) + '\n');
        }
    }

    // The true time as the server's clock shows it.
    QDateTime now_true() const { return QDateTime::currentDateTimeUtc().addSecs(shift_s_); }

    // An hour worked from 20:00 local, the day the case runs.
    void seed_earlier_today()
    {
        const QTimeZone zone(case_.zone.toLatin1());
        const QDate day = now_true().toTimeZone(zone).date();
        FakeEntry entry;
        entry.user_id = uid_;
        entry.task_id = task_;
        entry.start_time = QDateTime(day, QTime(20, 0), zone).toUTC().toString(server_format);
        entry.end_time = QDateTime(day, QTime(21, 0), zone).toUTC().toString(server_format);
        server_.add_entry(entry);
    }

    bool sign_in(Outcome& outcome)
    {
        QByteArray login;
        if (!wait_until([&] { return !(login = visible_window(display_, login_title)).isEmpty(); },
                        30000)) {
            outcome.note = QStringLiteral("no sign-in window");
            return false;
        }
        run_for(500); // the dialog reads the remembered password
        xdotool(display_,
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                 QString::fromLatin1(login), QStringLiteral("key"), QStringLiteral("Return")});
        if (!wait_until([&] { return !(main_ = visible_window(display_, main_title)).isEmpty(); },
                        30000) ||
            !wait_until([&] { return !server_.requests_to(task_path).isEmpty(); }, 30000)) {
            outcome.note = QStringLiteral("no main window");
            return false;
        }
        run_for(2000); // the task cards are laid out
        width_ = grab_window(display_, main_.toULong()).width();
        return true;
    }

    // Clicks at `x` pixels left of the main window's right edge, `y` down.
    void click_from_right(int x, int y)
    {
        xdotool(display_, {QStringLiteral("mousemove"), QStringLiteral("--window"),
                           QString::fromLatin1(main_), QString::number(width_ - x),
                           QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    }
    // The play button of the one task card starts; the header's button stops.
    void click_play() { click_from_right(77, 260); }
    void click_stop() { click_from_right(66, 45); }

    std::optional<FakeEntry> the_entry() const
    {
        for (const FakeEntry& entry : server_.entries()) {
            if (entry.user_id == uid_ && entry.task_id == task_ && !entry.start_time.isEmpty() &&
                (case_.kind != Kind::Midnight)) {
                return entry;
            }
        }
        return std::nullopt;
    }

    void go_offline()
    {
        server_.inject(QStringLiteral("*"), FakeFault::http_status(502).repeat(-1));
    }

    void drive_session(Outcome& outcome)
    {
        if (case_.offline) {
            go_offline();
        }
        click_play();
        const QDateTime start = now_true();
        if (case_.step_s != 0) {
            run_for(10000);
            set_agent_offset(agent_offset_s_ + case_.step_s);
            run_for(15000);
        } else {
            run_for(15000);
        }
        const std::optional<FakeEntry> before_stop = the_entry();
        if (!case_.offline && before_stop && !before_stop->end_time.isEmpty()) {
            outcome.note = QStringLiteral("stopped before the stop, at ") + before_stop->end_time;
        } else {
            click_stop();
        }
        const QDateTime end = now_true(); // the user's stop, made or meant
        if (case_.offline) {
            run_for(2000); // the stop is kept
            wait_until([&] { return now_true().toSecsSinceEpoch() >= case_.replay_after_utc; },
                       120000);
            server_.clear_faults();
        }
        wait_until(
            [&] {
                const std::optional<FakeEntry> entry = the_entry();
                return entry && !entry->end_time.isEmpty();
            },
            90000);
        outcome.true_start = start.toString(server_format);
        outcome.true_end = end.toString(server_format);
        outcome.true_length = start.secsTo(end);
        read_entry(outcome);
    }

    // What the server keeps of the session.
    void read_entry(Outcome& outcome) const
    {
        if (const std::optional<FakeEntry> entry = the_entry()) {
            const QDateTime s = QDateTime::fromString(entry->start_time, server_format);
            const QDateTime e = QDateTime::fromString(entry->end_time, server_format);
            outcome.server_start = entry->start_time;
            outcome.server_end =
                entry->end_time.isEmpty() ? QStringLiteral("(open)") : entry->end_time;
            if (s.isValid() && e.isValid()) {
                outcome.server_length = s.secsTo(e);
            }
        } else {
            outcome.server_start = QStringLiteral("(none)");
        }
    }

    QString header_text(int height)
    {
        return read_text(grab_window(display_, main_.toULong()), height, home_.path());
    }

    void drive_header(Outcome& outcome)
    {
        click_play();
        const QDateTime start = now_true();
        run_for(5000);
        set_agent_offset(agent_offset_s_ + case_.step_s);
        run_for(6000);
        const QString text = header_text(header_height);
        const QDateTime seen = now_true();
        static const QRegularExpression clock_text(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
        const QRegularExpressionMatch shown = clock_text.match(text);
        const QString read =
            shown.hasMatch() ? shown.captured() : QStringLiteral("? (%1)").arg(text);
        outcome.note =
            QStringLiteral("header shows %1 after %2 s").arg(read).arg(start.secsTo(seen));
        click_stop();
        const QDateTime end = now_true();
        outcome.true_start = start.toString(server_format);
        outcome.true_end = end.toString(server_format);
        outcome.true_length = start.secsTo(end);
        wait_until(
            [&] {
                const std::optional<FakeEntry> entry = the_entry();
                return entry && !entry->end_time.isEmpty();
            },
            30000);
        read_entry(outcome);
    }

    void drive_midnight(Outcome& outcome)
    {
        const QString before = worked_today(header_text(header_height));
        const QTimeZone zone(case_.zone.toLatin1());
        const QDate day = now_true().toTimeZone(zone).date();
        const QDateTime midnight(day.addDays(1), QTime(0, 0), zone);
        wait_until([&] { return now_true() >= midnight.addSecs(12); }, 120000);
        const QString after = worked_today(header_text(header_height));
        outcome.true_start = QStringLiteral("1h 0m worked before midnight");
        outcome.note = QStringLiteral("before midnight \"%1\", after \"%2\"").arg(before, after);
    }

    // The header's band, at 100 %.
    static constexpr int header_height = 88;

    QString agent_path_;
    QString faketime_;
    Case case_;
    FakeOdooServer server_;
    QTemporaryDir home_;
    QString display_;
    QString clock_file_;
    QByteArray main_;
    int width_ = 0;
    qint64 shift_s_ = 0;
    qint64 agent_offset_s_ = 0;
    qint64 uid_ = 0;
    qint64 task_ = 0;
};

QString length_text(qint64 seconds)
{
    return seconds < 0 ? QStringLiteral("-") : QStringLiteral("%1 s").arg(seconds);
}

void print_row(const QString& name, const QString& version, const Outcome& o)
{
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(name),
                qPrintable(version), qPrintable(o.true_start), qPrintable(o.true_end),
                qPrintable(length_text(o.true_length)), qPrintable(o.server_start),
                qPrintable(o.server_end), qPrintable(length_text(o.server_length)),
                qPrintable(o.note));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption agent_option(QStringLiteral("agent"), QStringLiteral("Executable."),
                                          QStringLiteral("path"), QStringLiteral(AGENT_EXECUTABLE));
    const QCommandLineOption before_option(
        QStringLiteral("before"),
        QStringLiteral("An older executable to run each case against too."),
        QStringLiteral("path"));
    const QCommandLineOption case_option(QStringLiteral("case"),
                                         QStringLiteral("Case to run (repeatable)."),
                                         QStringLiteral("name"));
    const QCommandLineOption faketime_option(
        QStringLiteral("faketime"), QStringLiteral("libfaketime, preloaded into the agent."),
        QStringLiteral("path"),
        QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"));
    parser.addOptions({agent_option, before_option, case_option, faketime_option});
    parser.process(app);
    const QString faketime = parser.value(faketime_option);
    if (!QFile::exists(faketime)) {
        std::fprintf(stderr, "no libfaketime at %s (package libfaketime)\n", qPrintable(faketime));
        return 1;
    }
    if (!agent_driving::remember_password(password)) {
        std::fprintf(stderr, "the credential store did not take the password\n");
        return 1;
    }
    QList<QPair<QString, QString>> versions;
    if (parser.isSet(before_option)) {
        versions.append({QStringLiteral("before"), parser.value(before_option)});
    }
    versions.append({QStringLiteral("after"), parser.value(agent_option)});
    const QStringList chosen = parser.values(case_option);
    std::printf("| case | exe | true start | true end | true length | server start | server end "
                "| server length | note |\n|---|---|---|---|---|---|---|---|---|\n");
    bool any = false;
    for (const Case& c : cases()) {
        if (!chosen.isEmpty() && !chosen.contains(c.name)) {
            continue;
        }
        any = true;
        for (const auto& [version, path] : versions) {
            print_row(c.name, version, CaseRun(path, faketime, c).run());
        }
    }
    if (!any) {
        std::fprintf(stderr, "no such case\n");
        return 1;
    }
    return 0;
}

// The real executable, run as a process on the test's headless desktop.
#include "platform/platform_probes.h"
#include "tests/startup/sign_in_fixture.h"
#include "ui/desktop/credential_store.h"

#include <algorithm>
#include <csignal>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <X11/Xlib.h>

namespace {

const QString login_title = QStringLiteral("Time Tracking - Login");
// The main window's title while a session runs.
const QString tracking_title = QStringLiteral("^Time Tracking - Idle: ");

// Visible windows whose name matches `pattern` (xdotool search); all of them
// for an empty pattern, also those without a name.
QSet<QString> visible_windows(const QString& pattern = QString())
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), pattern});
    search.waitForFinished(10000);
    QSet<QString> ids;
    for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty()) {
            ids.insert(QString::fromLatin1(line.trimmed()));
        }
    }
    return ids;
}

// Focuses `window` and types `key` there (XTest, as a person would).
void press_key(const QString& window, const QString& key)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                           window, QStringLiteral("key"), key});
    tool.waitForFinished(10000);
}

// Asks `window` to close, as a window manager's close button does.
void request_close(const QString& window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.toULong();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

class AgentProcessTest : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        home_ok = home.isValid();
        ASSERT_TRUE(home_ok);
    }

    void TearDown() override
    {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        SignInFixture::TearDown();
    }

    // The agent's environment: its own home, settings and data folder, and
    // the single-instance name of this test (none: the machine-wide one).
    void start(QProcess& process, const QString& program = QStringLiteral(AGENT_EXECUTABLE),
               const QString& display = QString(),
               const QString& instance = private_instance_name())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("AGENT_TEST_INSTANCE_NAME"));
        if (!instance.isEmpty()) {
            env.insert(QStringLiteral("AGENT_TEST_INSTANCE_NAME"), instance);
        }
        if (!display.isEmpty()) {
            env.insert(QStringLiteral("DISPLAY"), display);
        }
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("LOCALAPPDATA"), home.filePath(QStringLiteral("AppData")));
        process.setProcessEnvironment(env);
        process.start(program, QStringList());
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Starts `program` and watches the agent's windows until the sign-in
    // dialog shows; true when another window (the splash) was seen first.
    bool window_before_login(const QString& program)
    {
        start(first, program);
        bool other_seen = false;
        wait_until([&] {
            const QSet<QString> all = visible_windows();
            const QSet<QString> login =
                visible_windows(QLatin1Char('^') + login_title + QLatin1Char('$'));
            other_seen = other_seen || !(all - login - others_before).isEmpty();
            return !login.isEmpty();
        });
        return other_seen;
    }
    QSet<QString> others_before;

    // The settings the agent will read (the same file layout as QSettings' own).
    void remember_in_agent_home(const QString& url)
    {
        QSettings settings(home.filePath(QStringLiteral(".config/QuorvelClone/Auth.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("odoo_url"), url);
        settings.setValue(QStringLiteral("odoo_db"), QStringLiteral("odoo"));
        settings.setValue(QStringLiteral("username"), user);
        settings.sync();
    }

    // The id of the agent's sign-in window once it is visible.
    // A server entry of the signed-in user that runs until the agent stops it.
    qint64 add_running_entry()
    {
        qint64 uid = 0;
        for (const FakeUser& u : server().users()) {
            uid = u.login == user ? u.id : uid;
        }
        FakeEntry running;
        running.user_id = uid;
        running.start_time = QStringLiteral("2026-01-01 08:00:00");
        return server().add_entry(running);
    }

    QString wait_for_login_window()
    {
        QSet<QString> ids;
        wait_until([&] {
            ids = visible_windows(QLatin1Char('^') + login_title + QLatin1Char('$'));
            return !ids.isEmpty();
        });
        return ids.isEmpty() ? QString() : *ids.begin();
    }

    QTemporaryDir home;
    bool home_ok = false;
    QProcess first;
    QProcess second;
};

// The splash shows only when icon.png is in the resource folder: an installed
// tree (bin/ beside share/time-tracking-agent/) without it opens the sign-in
// dialog directly.
TEST_F(AgentProcessTest, SplashShowsOnlyWithTheIcon)
{
    others_before = visible_windows();
    EXPECT_TRUE(window_before_login(QStringLiteral(AGENT_EXECUTABLE)));
    first.kill();
    first.waitForFinished(10000);

    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("share/time-tracking-agent")));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("bin")));
    const QString installed = home.filePath(QStringLiteral("bin/time_tracking_agent"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(AGENT_EXECUTABLE), installed));
    EXPECT_FALSE(window_before_login(installed));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(AgentProcessTest, SecondInstanceEndsAtOnceWithoutShowingAnything)
{
    start(first);
    const QString login = wait_for_login_window();
    ASSERT_FALSE(login.isEmpty()) << first.readAllStandardError().toStdString();
    const QSet<QString> before = visible_windows();

    start(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_EQ(visible_windows(), before);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Leaving the sign-in dialog ends the first one with code 0.
    press_key(login, QStringLiteral("Escape"));
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

// Without a private name the test build's agent takes the machine-wide name,
// as the product does: while that is held (here, or by a real agent on this
// machine) it ends at once.
TEST_F(AgentProcessTest, TheMachineWideNameKeepsASecondAgentOut)
{
    const SingleInstanceGuard held;
    ASSERT_NE(held.state(), SingleInstanceGuard::State::Unavailable);
    const QSet<QString> before = visible_windows();

    start(first, QStringLiteral(AGENT_EXECUTABLE), QString(), QString());
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(first.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(first.readAllStandardError().isEmpty());
    EXPECT_EQ(visible_windows(), before);
}

// Leaving while the server keeps the sign-in waiting ends the process at once
// (long before the server answers), with code 0.
// A store that cannot be opened after the sign-in is shown in an error box;
// the process then ends with a failure code.
TEST_F(AgentProcessTest, StoreFailureAfterSignInIsShownAndEndsWithFailure)
{
    ASSERT_TRUE(QDir(home.path())
                    .mkpath(QStringLiteral("AppData/TimeTrackingAgent/time_tracking_offline.db")));
    remember_in_agent_home(server().url());
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
    // The usual umask would leave new files readable by everyone.
    const mode_t previous_umask = umask(022);
    start(first);
    umask(previous_umask);
    const QString login = wait_for_login_window();
    ASSERT_FALSE(login.isEmpty());

    ASSERT_TRUE(enter_until_signing_in([&] { press_key(login, QStringLiteral("Return")); }));
    QSet<QString> box;
    ASSERT_TRUE(wait_until([&] {
        box = visible_windows(QStringLiteral("^Startup Failed$"));
        return !box.isEmpty();
    }));
    EXPECT_EQ(first.state(), QProcess::Running);
    press_key(*box.begin(), QStringLiteral("Return"));
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 1);
    EXPECT_TRUE(first.readAllStandardOutput().contains("Error initializing main window: "));
}

TEST_F(AgentProcessTest, LinkedSettingsFolderIsRefusedAtStartAndNothingIsWrittenThroughIt)
{
    QTemporaryDir elsewhere; // another folder of the user's
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".config")));
    const QString link = home.filePath(QStringLiteral(".config/QuorvelClone"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    start(first);

    QSet<QString> box;
    ASSERT_TRUE(wait_until([&] {
        box = visible_windows(QStringLiteral("^Startup Failed$"));
        return !box.isEmpty();
    }));
    EXPECT_TRUE(visible_windows(QLatin1Char('^') + login_title + QLatin1Char('$')).isEmpty());
    press_key(*box.begin(), QStringLiteral("Return"));
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 1);
    const QByteArray said = first.readAllStandardOutput();
    EXPECT_TRUE(said.contains("Error initializing settings: ")) << said.toStdString();
    EXPECT_TRUE(said.contains(link.toUtf8())) << said.toStdString();
    EXPECT_TRUE(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(AgentProcessTest, LeavingDuringASignInEndsTheProcess)
{
    server().inject(QStringLiteral("/web/session/authenticate"), FakeFault::delay(15000));
    remember_in_agent_home(server().url());
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
    // The usual umask would leave new files readable by everyone.
    const mode_t previous_umask = umask(022);
    start(first);
    umask(previous_umask);
    const QString login = wait_for_login_window();
    ASSERT_FALSE(login.isEmpty());

    ASSERT_TRUE(enter_until_signing_in([&] { press_key(login, QStringLiteral("Return")); }));
    press_key(login, QStringLiteral("Escape"));
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

// A remembered sign-in opens the main window; closing it ends the process with
// the event loop's code 0 (the quit handler runs again at the end), and the
// password is in none of the agent's outputs: settings, log, store, standard
// output and error.
TEST_F(AgentProcessTest, SignedInAgentQuitsCleanlyAndLeavesThePasswordNowhere)
{
    remember_in_agent_home(server().url());
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
    // The usual umask would leave new files readable by everyone.
    const mode_t previous_umask = umask(022);
    start(first);
    umask(previous_umask);
    const QString login = wait_for_login_window();
    ASSERT_FALSE(login.isEmpty());

    ASSERT_TRUE(enter_until_signing_in([&] { press_key(login, QStringLiteral("Return")); }));
    QSet<QString> main_window;
    ASSERT_TRUE(wait_until([&] {
        main_window = visible_windows(QStringLiteral("^Time Tracking$"));
        return !main_window.isEmpty();
    })) << first.readAllStandardError().toStdString();
    // The agent has signed in, opened its store and run a first load.
    ASSERT_TRUE(wait_until([&] { return server().requests().size() > 3; }));

    // Only the owner may read the data folder, the store with its WAL and
    // shared memory, the log and the settings.
    const QString data = home.filePath(QStringLiteral("AppData/TimeTrackingAgent/"));
    const QString config = home.filePath(QStringLiteral(".config/QuorvelClone"));
    const std::initializer_list<std::pair<QString, int>> private_paths = {
        {data, 0700},
        {data + QStringLiteral("time_tracking_offline.db"), 0600},
        {data + QStringLiteral("time_tracking_offline.db-wal"), 0600},
        {data + QStringLiteral("time_tracking_offline.db-shm"), 0600},
        {data + QStringLiteral("time_tracking_agent.log"), 0600},
        {config, 0700},
        {config + QStringLiteral("/Auth.conf"), 0600}};
    EXPECT_TRUE(wait_until([&] {
        return std::all_of(private_paths.begin(), private_paths.end(),
                           [](const auto& entry) { return QFileInfo::exists(entry.first); });
    }));
    for (const auto& [path, mode] : private_paths) {
        struct stat info {};
        ASSERT_EQ(stat(path.toUtf8().constData(), &info), 0) << path.toStdString();
        EXPECT_EQ(info.st_mode & 0777, mode) << path.toStdString();
    }

    request_close(*main_window.begin());
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    const QByteArray needle = secret.trimmed().toUtf8();
    QByteArray outputs = first.readAllStandardOutput() + first.readAllStandardError();
    EXPECT_FALSE(outputs.contains(needle));
    // The outputs were captured: the store's log line went to standard error.
    EXPECT_TRUE(outputs.contains("Offline database initialized")) << outputs.toStdString();

    QStringList files_read;
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray content = file.readAll();
        EXPECT_FALSE(content.contains(needle)) << file.fileName().toStdString();
        EXPECT_FALSE(content.contains(secret.trimmed().toLatin1()))
            << file.fileName().toStdString();
        files_read << QFileInfo(file).fileName();
    }
    EXPECT_TRUE(files_read.contains(QStringLiteral("Auth.conf")));
    EXPECT_TRUE(files_read.contains(QStringLiteral("time_tracking_agent.log")));
    EXPECT_TRUE(files_read.contains(QStringLiteral("time_tracking_offline.db")));
}

// The desktop's logout and shutdown (SIGTERM), Ctrl+C (SIGINT) and a closed
// terminal (SIGHUP) end the process in order: the running session ends on
// the server before the process does.
class AgentSignalTest : public AgentProcessTest, public ::testing::WithParamInterface<int> {};

TEST_P(AgentSignalTest, ASignalEndsTheRunningSessionOnTheServer)
{
    const qint64 entry = add_running_entry();
    remember_in_agent_home(server().url());
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
    start(first);
    const QString login = wait_for_login_window();
    ASSERT_FALSE(login.isEmpty());
    ASSERT_TRUE(enter_until_signing_in([&] { press_key(login, QStringLiteral("Return")); }));
    // The loader asks for the running session once the first sync pass is
    // over; once it has taken the session in, the title shows its idle time.
    ASSERT_TRUE(wait_until([&] {
        return !server().requests_to(QStringLiteral("/api/time-tracking/active")).isEmpty();
    })) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(wait_until([&] { return !visible_windows(tracking_title).isEmpty(); }));
    ASSERT_TRUE(server().entry(entry)->end_time.isEmpty());

    ::kill(static_cast<pid_t>(first.processId()), GetParam());
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    const QByteArray out = first.readAllStandardOutput();
    EXPECT_TRUE(out.contains("Emergency shutdown: Force stopping tracking..."))
        << out.toStdString();
    EXPECT_FALSE(server().entry(entry)->end_time.isEmpty());
    EXPECT_EQ(server().requests_to(QStringLiteral("/api/time-tracking/stop")).size(), 1);
}

// The X server goes away under the agent (Qt then ends the process from
// inside its event loop): the running session still ends on the server.
TEST_F(AgentProcessTest, LosingTheDisplayEndsTheRunningSessionOnTheServer)
{
    const qint64 entry = add_running_entry();
    remember_in_agent_home(server().url());
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));

    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    ASSERT_TRUE(wait_until([&] {
        xvfb.waitForReadyRead(100);
        return xvfb.canReadLine();
    }));
    const QString display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());
    const auto xdotool = [&](const QStringList& args) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), args);
        tool.waitForFinished(10000);
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
    };
    start(first, QStringLiteral(AGENT_EXECUTABLE), display);
    QString login;
    ASSERT_TRUE(wait_until([&] {
        login =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QLatin1Char('^') + login_title + QLatin1Char('$')})
                .section(QLatin1Char('\n'), 0, 0);
        return !login.isEmpty();
    }));
    ASSERT_TRUE(enter_until_signing_in([&] {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login,
                 QStringLiteral("key"), QStringLiteral("Return")});
    }));
    ASSERT_TRUE(wait_until([&] {
        return !server().requests_to(QStringLiteral("/api/time-tracking/active")).isEmpty();
    })) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(wait_until([&] {
        return !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), tracking_title})
                    .isEmpty();
    }));
    ASSERT_TRUE(server().entry(entry)->end_time.isEmpty());

    xvfb.kill();
    xvfb.waitForFinished(10000);
    ASSERT_TRUE(first.waitForFinished(30000));
    const QByteArray out = first.readAllStandardOutput();
    EXPECT_TRUE(out.contains("Emergency shutdown: Force stopping tracking..."))
        << out.toStdString();
    EXPECT_FALSE(server().entry(entry)->end_time.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Signals, AgentSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

} // namespace

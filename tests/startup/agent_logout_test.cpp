// The real executable under a real X session manager (xfce4-session, XSMP):
// the user signs out of the desktop while the agent tracks.
#include "tests/startup/sign_in_fixture.h"
#include "ui/desktop/credential_store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The main window's title while a session runs.
const QString tracking_title = QStringLiteral("^Time Tracking - Idle: ");
const QString quit_box_title = QStringLiteral("^Confirm Quit$");

// Runs `program` to its end (at most 20 s); its standard output.
QString run_tool(const QString& program, const QStringList& args)
{
    QProcess tool;
    tool.start(program, args);
    tool.waitForFinished(20000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// Visible windows whose name matches `pattern` (xdotool search).
QStringList visible_windows(const QString& pattern)
{
    return run_tool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), pattern})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// xfconf's daemon is not on PATH; Debian keeps it under the multiarch folder.
QString xfconfd_path()
{
    for (const QString& lib : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs)) {
        const QString path = QStringLiteral("/usr/lib/%1/xfce4/xfconf/xfconfd").arg(lib);
        if (QFile::exists(path)) {
            return path;
        }
    }
    return {};
}

// True once `process` has ended, waiting at most `limit_ms` (waitForFinished
// alone says false for a process that ended before the call).
bool ended_within(QProcess& process, int limit_ms)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(limit_ms);
}

bool bus_name_owned(const QString& name)
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

class AgentLogoutTest : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        ASSERT_TRUE(home.isValid());
    }

    void TearDown() override
    {
        for (QProcess* process : {&agent, &session, &xfconfd}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        SignInFixture::TearDown();
    }

    QString home_path(const QString& relative) const { return home.filePath(relative); }

    // The session manager's and xfconf's folders are the test's own: a
    // failsafe session whose only client writes the manager's address to a
    // file, no system autostart entries, no ssh or gpg agents.
    QProcessEnvironment desktop_environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_path(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home_path(QStringLiteral(".cache")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home_path(QStringLiteral("xdg")));
        return env;
    }

    void write_session_settings()
    {
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("xdg")));
        const QString folder =
            home_path(QStringLiteral(".config/xfce4/xfconf/xfce-perchannel-xml"));
        ASSERT_TRUE(QDir(home.path()).mkpath(folder));
        QFile file(folder + QStringLiteral("/xfce4-session.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-session" version="1.0">
  <property name="general" type="empty">
    <property name="FailsafeSessionName" type="string" value="Failsafe"/>
    <property name="SaveOnExit" type="bool" value="false"/>
  </property>
  <property name="startup" type="empty">
    <property name="ssh-agent" type="empty"><property name="enabled" type="bool" value="false"/></property>
    <property name="gpg-agent" type="empty"><property name="enabled" type="bool" value="false"/></property>
  </property>
  <property name="sessions" type="empty">
    <property name="Failsafe" type="empty">
      <property name="IsFailsafe" type="bool" value="true"/>
      <property name="Count" type="int" value="1"/>
      <property name="Client0_Command" type="array">
        <value type="string" value="sh"/>
        <value type="string" value="-c"/>
        <value type="string" value="echo &quot;$SESSION_MANAGER&quot; &gt; &quot;$HOME/session-manager&quot;"/>
      </property>
      <property name="Client0_Priority" type="int" value="15"/>
      <property name="Client0_PerScreen" type="bool" value="false"/>
    </property>
  </property>
</channel>
)")
                       .toUtf8());
    }

    // Starts xfconfd and xfce4-session on this desktop and waits until the
    // manager is idle (it refuses a logout before); its XSMP address.
    QString start_session_manager()
    {
        write_session_settings();
        // Started here with the test's folders before the manager asks for
        // it; D-Bus activation would give it the bus's own.
        xfconfd.setProcessEnvironment(desktop_environment());
        xfconfd.start(xfconfd_path(), QStringList());
        if (!xfconfd.waitForStarted(10000) ||
            !wait_until([] { return bus_name_owned(QStringLiteral("org.xfce.Xfconf")); })) {
            ADD_FAILURE() << "xfconfd did not take its bus name";
            return {};
        }
        session.setProcessEnvironment(desktop_environment());
        session.start(QStringLiteral("xfce4-session"), QStringList());
        QFile address(home_path(QStringLiteral("session-manager")));
        QDBusInterface manager(QStringLiteral("org.xfce.SessionManager"),
                               QStringLiteral("/org/xfce/SessionManager"),
                               QStringLiteral("org.xfce.Session.Manager"));
        const bool idle = wait_until([&] {
            const QDBusReply<uint> state = manager.call(QStringLiteral("GetState"));
            return address.size() > 0 && state.isValid() && state.value() == idle_state;
        });
        if (!idle) {
            ADD_FAILURE() << "xfce4-session did not become idle: "
                          << session.readAllStandardError().toStdString();
            return {};
        }
        EXPECT_TRUE(address.open(QIODevice::ReadOnly));
        return QString::fromLocal8Bit(address.readAll()).trimmed();
    }

    void start_agent(const QString& session_manager)
    {
        QProcessEnvironment env = desktop_environment();
        env.insert(QStringLiteral("AGENT_TEST_INSTANCE_NAME"), private_instance_name());
        env.insert(QStringLiteral("LOCALAPPDATA"), home_path(QStringLiteral("AppData")));
        env.insert(QStringLiteral("SESSION_MANAGER"), session_manager);
        agent.setProcessEnvironment(env);
        agent.start(QStringLiteral(AGENT_EXECUTABLE), QStringList());
        ASSERT_TRUE(agent.waitForStarted(10000));
    }

    // Signs in with the remembered sign-in and waits until the session the
    // server runs for the user is taken in.
    void sign_in_to_running_entry()
    {
        QSettings settings(home_path(QStringLiteral(".config/QuorvelClone/Auth.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("odoo_url"), server().url());
        settings.setValue(QStringLiteral("odoo_db"), QStringLiteral("odoo"));
        settings.setValue(QStringLiteral("username"), user);
        settings.sync();
        ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
        QStringList login;
        ASSERT_TRUE(wait_until([&] {
            login = visible_windows(QStringLiteral("^Time Tracking - Login$"));
            return !login.isEmpty();
        })) << agent.readAllStandardError().toStdString();
        ASSERT_TRUE(enter_until_signing_in([&] {
            run_tool(QStringLiteral("xdotool"),
                     {QStringLiteral("windowfocus"), QStringLiteral("--sync"), login.first(),
                      QStringLiteral("key"), QStringLiteral("Return")});
        }));
        ASSERT_TRUE(wait_until([] { return !visible_windows(tracking_title).isEmpty(); }))
            << agent.readAllStandardError().toStdString();
    }

    qint64 add_running_entry()
    {
        FakeEntry running;
        for (const FakeUser& u : server().users()) {
            running.user_id = u.login == user ? u.id : running.user_id;
        }
        running.start_time = QStringLiteral("2026-01-01 08:00:00");
        return server().add_entry(running);
    }

    static constexpr uint idle_state = 1; // XfsmManagerState's XFSM_MANAGER_IDLE
    QTemporaryDir home;
    QProcess xfconfd;
    QProcess session;
    QProcess agent;
};

// Signing out while tracking: the manager's save request ends the session on
// the server without a question, the agent ends and the logout goes through.
TEST_F(AgentLogoutTest, SigningOutWhileTrackingEndsTheSessionWithoutABox)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xfce4-session")).isEmpty() ||
        xfconfd_path().isEmpty()) {
        GTEST_SKIP() << "needs xfce4-session and xfconf (scripts/packages.txt)";
    }
    const qint64 entry = add_running_entry();
    const QString address = start_session_manager();
    ASSERT_FALSE(address.isEmpty());
    start_agent(address);
    sign_in_to_running_entry();
    ASSERT_TRUE(server().entry(entry)->end_time.isEmpty());

    QProcess logout;
    logout.start(QStringLiteral("xfce4-session-logout"), {QStringLiteral("--logout")});
    bool box_seen = false;
    const bool agent_ended = wait_until([&] {
        box_seen = box_seen || !visible_windows(quit_box_title).isEmpty();
        return agent.state() == QProcess::NotRunning;
    });
    const QByteArray out = agent.readAllStandardOutput();

    EXPECT_FALSE(box_seen) << "a question held the logout";
    ASSERT_TRUE(agent_ended) << out.toStdString();
    EXPECT_EQ(agent.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(agent.exitCode(), 0);
    EXPECT_TRUE(out.contains("Desktop session ending: stopping tracking and quitting"))
        << out.toStdString();
    EXPECT_FALSE(server().entry(entry)->end_time.isEmpty()) << "the entry runs on";
    EXPECT_EQ(server().requests_to(QStringLiteral("/api/time-tracking/stop")).size(), 1);
    EXPECT_TRUE(ended_within(logout, 20000));
    EXPECT_EQ(logout.exitCode(), 0) << logout.readAllStandardError().toStdString();
    EXPECT_TRUE(ended_within(session, 20000)) << "the desktop session did not end";
}

} // namespace

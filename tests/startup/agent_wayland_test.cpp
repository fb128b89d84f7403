// The real executable in a real Wayland session: Mutter as a headless
// Wayland compositor on the test's private session bus, the agent's window
// on Mutter's XWayland. The agent must take its idle time from Mutter, which
// sees no input at all here (keys typed into XWayland do not reach it); the
// X11 idle probe has nothing to read on XWayland.
#include "tests/startup/sign_in_fixture.h"
#include "ui/desktop/credential_store.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <X11/extensions/scrnsaver.h>
#include <X11/Xlib.h>

namespace {

const QString mutter_idle_service = QStringLiteral("org.gnome.Mutter.IdleMonitor");

// Idle seconds Mutter reports on the session bus; negative when it does not answer.
double mutter_idle_seconds()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        mutter_idle_service, QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
        mutter_idle_service, QStringLiteral("GetIdletime"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return -1;
    }
    return reply.arguments().first().toULongLong() / 1000.0;
}

class AgentWaylandTest : public SignInFixture {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&agent, &mutter}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000)) {
                    process->kill();
                    process->waitForFinished(5000);
                }
            }
        }
        SignInFixture::TearDown();
    }

    // Starts Mutter headless with one virtual monitor; true once it owns its
    // idle monitor name and has named its XWayland display.
    bool start_mutter()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        mutter.setProcessEnvironment(env);
        mutter.setProcessChannelMode(QProcess::MergedChannels);
        wayland_display = QStringLiteral("agent-test-%1").arg(QCoreApplication::applicationPid());
        mutter.start(QStringLiteral("mutter"),
                     {QStringLiteral("--headless"), QStringLiteral("--wayland"),
                      QStringLiteral("--virtual-monitor"), QStringLiteral("1920x1080"),
                      QStringLiteral("--wayland-display=") + wayland_display});
        if (!mutter.waitForStarted(10000)) {
            return false;
        }
        const QRegularExpression public_display(QStringLiteral("public X11 display (:\\d+)"));
        return wait_until(
            [&] {
                mutter_output += QString::fromUtf8(mutter.readAll());
                const QRegularExpressionMatch match = public_display.match(mutter_output);
                if (match.hasMatch()) {
                    x_display = match.captured(1);
                }
                return !x_display.isEmpty() &&
                       QDBusConnection::sessionBus().interface()->isServiceRegistered(
                           mutter_idle_service) &&
                       !xauthority().isEmpty();
            },
            20000);
    }

    // The cookie file Mutter writes for its XWayland.
    static QString xauthority()
    {
        const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        const QStringList files = runtime.entryList({QStringLiteral(".mutter-Xwaylandauth.*")},
                                                    QDir::Files | QDir::Hidden);
        return files.isEmpty() ? QString() : runtime.filePath(files.first());
    }

    QProcessEnvironment xwayland_env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), x_display);
        env.insert(QStringLiteral("XAUTHORITY"), xauthority());
        return env;
    }

    // xdotool on XWayland; its standard output.
    QString xdotool(const QStringList& args) const
    {
        QProcess tool;
        tool.setProcessEnvironment(xwayland_env());
        tool.start(QStringLiteral("xdotool"), args);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // The first visible window whose name matches `pattern`, or empty.
    QString find_window(const QString& pattern) const
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), pattern})
            .section(QLatin1Char('\n'), 0, 0);
    }

    // Whether XWayland offers the extension the X11 idle probe reads.
    bool xwayland_has_screensaver_extension() const
    {
        qputenv("XAUTHORITY", xauthority().toLocal8Bit());
        Display* display = XOpenDisplay(x_display.toLatin1().constData());
        if (!display) {
            ADD_FAILURE() << "cannot open XWayland's display " << x_display.toStdString();
            return false;
        }
        int event_base = 0;
        int error_base = 0;
        const bool has = XScreenSaverQueryExtension(display, &event_base, &error_base);
        XCloseDisplay(display);
        return has;
    }

    QTemporaryDir home;
    QProcess mutter;
    QProcess agent;
    QString mutter_output;
    QString wayland_display;
    QString x_display;
};

} // namespace

TEST_F(AgentWaylandTest, IdleTimeFromTheCompositorAndLockOverDBus)
{
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(start_mutter()) << mutter_output.toStdString();

    // A user whose session runs on the server: the agent adopts it and shows
    // its idle time in the window title every second.
    const QString login = QStringLiteral("wayland");
    const qint64 uid = server().add_user(login, secret, QStringLiteral("Wayland User"));
    FakeEntry running;
    running.user_id = uid;
    running.start_time = QStringLiteral("2026-12-20 08:00:00");
    server().add_entry(running);
    QSettings settings(home.filePath(QStringLiteral(".config/QuorvelClone/Auth.conf")),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("odoo_url"), server().url());
    settings.setValue(QStringLiteral("odoo_db"), QStringLiteral("odoo"));
    settings.setValue(QStringLiteral("username"), login);
    settings.sync();
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));

    // A Wayland session as a desktop sets it up; the window system is left
    // for the agent to choose.
    QProcessEnvironment env = xwayland_env();
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland_display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("LOCALAPPDATA"), home.filePath(QStringLiteral("AppData")));
    env.insert(QStringLiteral("AGENT_TEST_INSTANCE_NAME"), private_instance_name());
    agent.setProcessEnvironment(env);
    agent.start(QStringLiteral(AGENT_EXECUTABLE), QStringList());
    ASSERT_TRUE(agent.waitForStarted(10000));

    QString login_window;
    ASSERT_TRUE(wait_until([&] {
        login_window = find_window(QStringLiteral("^Time Tracking - Login$"));
        return !login_window.isEmpty();
    })) << agent.readAllStandardError().toStdString()
        << " agent running: " << (agent.state() == QProcess::Running);
    ASSERT_TRUE(enter_until_signing_in([&] {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login_window,
                 QStringLiteral("key"), QStringLiteral("Return")});
    }));

    const QRegularExpression title(QStringLiteral("^Time Tracking - Idle: (\\d+)s"));
    QString main_window;
    ASSERT_TRUE(wait_until([&] {
        main_window = find_window(QStringLiteral("^Time Tracking - Idle: "));
        return !main_window.isEmpty();
    })) << agent.readAllStandardOutput().toStdString();

    // Keys typed on XWayland reach only XWayland; Mutter has seen no input
    // since it started.
    double shown = -1;
    double compositor = -1;
    ASSERT_TRUE(wait_until([&] {
        xdotool({QStringLiteral("key"), QStringLiteral("shift")});
        const QRegularExpressionMatch match =
            title.match(xdotool({QStringLiteral("getwindowname"), main_window}));
        shown = match.hasMatch() ? match.captured(1).toDouble() : -1;
        compositor = mutter_idle_seconds();
        return shown >= 4;
    }));
    EXPECT_NEAR(shown, compositor, 2.0) << "the title shows Mutter's idle time";
    // The X11 probe has nothing to read here at all.
    EXPECT_FALSE(xwayland_has_screensaver_extension());
    EXPECT_FALSE(agent.readAllStandardOutput().contains("Idle Check Exception"));

    // A lock as GNOME Shell reports it on Wayland ends the adopted session;
    // the agent honours it from the owner of the screensaver's name only.
    ASSERT_TRUE(
        QDBusConnection::sessionBus().registerService(QStringLiteral("org.gnome.ScreenSaver")));
    QDBusConnection::sessionBus().send(
        QDBusMessage::createSignal(QStringLiteral("/org/gnome/ScreenSaver"),
                                   QStringLiteral("org.gnome.ScreenSaver"),
                                   QStringLiteral("ActiveChanged"))
        << true);
    EXPECT_TRUE(wait_until([&] {
        const QList<FakeEntry> entries = server().entries();
        return !entries.isEmpty() && !entries.first().end_time.isEmpty();
    }));
}

// The real executable under the server's screenshot policy, on the test's
// headless desktop: with an excluded window in front, no picture is taken at
// all, the server gets a record without an image, and the entry runs on.
#include "tests/startup/sign_in_fixture.h"
#include "ui/desktop/credential_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

QString login_window()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("^Time Tracking - Login$")});
    search.waitForFinished(10000);
    return QString::fromLatin1(search.readAllStandardOutput().trimmed())
        .section(QLatin1Char('\n'), 0, 0);
}

class AgentScreenshotPolicyTest : public SignInFixture {
protected:
    void TearDown() override
    {
        if (agent.state() != QProcess::NotRunning) {
            agent.kill();
            agent.waitForFinished(10000);
        }
        if (display) {
            XCloseDisplay(display);
        }
        SignInFixture::TearDown();
    }

    void start_agent()
    {
        QSettings settings(home.filePath(QStringLiteral(".config/QuorvelClone/Auth.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("odoo_url"), server().url());
        settings.setValue(QStringLiteral("odoo_db"), QStringLiteral("odoo"));
        settings.setValue(QStringLiteral("username"), user);
        settings.sync();
        ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AGENT_TEST_INSTANCE_NAME"), private_instance_name());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("LOCALAPPDATA"), home.filePath(QStringLiteral("AppData")));
        agent.setProcessEnvironment(env);
        agent.start(QStringLiteral(AGENT_EXECUTABLE), QStringList());
        ASSERT_TRUE(agent.waitForStarted(10000));
        QString login;
        ASSERT_TRUE(wait_until([&] { return !(login = login_window()).isEmpty(); }));
        ASSERT_TRUE(enter_until_signing_in([&] {
            QProcess tool;
            tool.start(QStringLiteral("xdotool"),
                       {QStringLiteral("windowfocus"), QStringLiteral("--sync"), login,
                        QStringLiteral("key"), QStringLiteral("Return")});
            tool.waitForFinished(10000);
        }));
    }

    // A top-level window named `title`, mapped, that holds the input focus.
    Window show_window(const char* title)
    {
        display = XOpenDisplay(nullptr);
        EXPECT_NE(display, nullptr);
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400,
                                                  300, 0, 0, 0xffffff);
        XStoreName(display, window, title);
        XMapWindow(display, window);
        XSync(display, False);
        return window;
    }

    QTemporaryDir home;
    QProcess agent;
    Display* display = nullptr;
};

TEST_F(AgentScreenshotPolicyTest, ExcludedWindowInFrontIsNeverCaptured)
{
    QJsonObject config = server().config();
    config.insert(QStringLiteral("screenshot_interval"), 1);
    config.insert(QStringLiteral("screenshot_exclude"), QJsonArray{QStringLiteral("KeePassXC")});
    server().set_config(config);
    qint64 uid = 0;
    for (const FakeUser& u : server().users()) {
        uid = u.login == user ? u.id : uid;
    }
    FakeEntry running; // adopted at sign-in: its screenshot timer starts then
    running.user_id = uid;
    running.start_time = QStringLiteral("2026-01-01 08:00:00");
    const qint64 entry = server().add_entry(running);

    start_agent();
    const Window vault = show_window("Passwords.kdbx - KeePassXC");
    // The first tick comes a minute after the adoption; the vault keeps the focus.
    ASSERT_TRUE(wait_until(
        [&] {
            XSetInputFocus(display, vault, RevertToParent, CurrentTime);
            XSync(display, False);
            return !server().screenshots().isEmpty();
        },
        150000))
        << agent.readAllStandardError().toStdString();

    const FakeScreenshot shot = server().screenshots().first();
    EXPECT_EQ(shot.withheld, QStringLiteral("excluded"));
    EXPECT_TRUE(shot.image.isEmpty());
    EXPECT_EQ(shot.entry_id, entry);
    EXPECT_FALSE(QJsonDocument(shot.metadata).toJson().contains("KeePassXC"));
    EXPECT_TRUE(server().entry(entry)->end_time.isEmpty()) << "the entry runs on";
    EXPECT_EQ(server().entry(entry)->start_time, QStringLiteral("2026-01-01 08:00:00"));
    agent.terminate();
    ASSERT_TRUE(agent.waitForFinished(30000));
    const QByteArray out = agent.readAllStandardOutput();
    EXPECT_TRUE(out.contains("Screenshot withheld (excluded)")) << out.toStdString();
    QFile log(home.filePath(QStringLiteral("AppData/TimeTrackingAgent/time_tracking_agent.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_FALSE(log.readAll().contains("Screenshot captured")) << "no grab at all";
}

} // namespace

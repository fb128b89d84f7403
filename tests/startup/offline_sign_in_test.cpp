// Signing in while the server is away, for a login that signed in here before
// with "Remember me".
#include "server/odoo_api.h"
#include "startup/modern_login_dialog.h"
#include "tests/startup/sign_in_fixture.h"
#include "tests/support/manual_clock.h"
#include "ui/desktop/credential_store.h"
#include "ui/window/time_tracking_main_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString login_failed = QStringLiteral("\u274C Login failed. Check credentials.");

class OfflineSignInTest : public SignInFixture {
protected:
    // A server on `port`, with the user of the fixture (the first user: the
    // same id on every such server).
    static std::unique_ptr<FakeOdooServer> server_on(int port)
    {
        FakeOdooServer::Options options;
        options.port = port;
        auto server = std::make_unique<FakeOdooServer>(options);
        const qint64 uid = server->add_user(user, secret, QStringLiteral("Demo User"));
        server->add_task(QStringLiteral("Offline work"), 0, {uid}); // id 1
        return server;
    }
    // Signs in once with the server up and "Remember me", then stops it.
    void signed_in_before(int port)
    {
        auto online = server_on(port);
        auto dialog = open_dialog();
        dialog->server_url = online->url();
        dialog->remember_checkbox->setChecked(true);
        sign_in(*dialog, user, secret);
        ASSERT_TRUE(dialog->main_window);
        close_main_window(*dialog);
        ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    }
};

// Server down at sign-in: the window opens offline, a session is queued, and
// once the server is up it gets one entry with the recorded times.
TEST_F(OfflineSignInTest, SessionTrackedOfflineReachesTheServerWithItsTimes)
{
    const int port = FakeOdooServer::unused_port();
    signed_in_before(port);

    auto dialog = open_dialog();
    ASSERT_EQ(dialog->password_input->text(), secret) << "the remembered password is offered";
    sign_in(*dialog, user, secret);
    ASSERT_TRUE(dialog->main_window);
    TimeTrackingMainWindow& window = *dialog->main_window;
    EXPECT_FALSE(window.api().is_online);
    EXPECT_TRUE(window.api().uid.has_value());

    // The session's two seconds pass on the agent's clock.
    agent_clock::ManualClock clock(QDateTime::currentDateTime());
    const QDateTime before = clock.value().toUTC().addSecs(-1);
    window.start_task_tracking(QJsonObject{{QStringLiteral("id"), 1},
                                           {QStringLiteral("name"), QStringLiteral("Offline work")},
                                           {QStringLiteral("project_id"), false}});
    ASSERT_TRUE(window.is_tracking());
    clock.advance_ms(2100);
    window.stop_tracking(false);
    const QDateTime after = clock.value().toUTC().addSecs(1);

    auto back = server_on(port);
    ASSERT_TRUE(wait_until(
        [&] {
            const QList<FakeEntry> entries = back->entries();
            return entries.size() == 1 && !entries.front().end_time.isEmpty();
        },
        20000));
    const FakeEntry entry = back->entries().front();
    const auto utc = [](const QString& text) {
        QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        time.setTimeSpec(Qt::UTC);
        return time;
    };
    EXPECT_GE(utc(entry.start_time), before.addMSecs(-before.time().msec()));
    EXPECT_LE(utc(entry.end_time), after);
    EXPECT_GE(utc(entry.start_time).secsTo(utc(entry.end_time)), 2);
    EXPECT_EQ(entry.user_id, *window.api().uid);
    EXPECT_EQ(back->requests_to(QStringLiteral("/web/session/authenticate")).size(), 1);
    EXPECT_EQ(window.api().session_state(), SessionState::SignedIn);
    close_main_window(*dialog);
}

// Offline, only the remembered password of a login that signed in here opens the window.
TEST_F(OfflineSignInTest, WrongPasswordOrUnknownLoginIsRefused)
{
    const int port = FakeOdooServer::unused_port();
    signed_in_before(port);
    {
        auto dialog = open_dialog();
        sign_in(*dialog, user, QStringLiteral("not it"));
        EXPECT_FALSE(dialog->main_window);
        EXPECT_EQ(dialog->status_label->text(), login_failed);
    }
    auto dialog = open_dialog();
    sign_in(*dialog, QStringLiteral("someone else"), secret);
    EXPECT_FALSE(dialog->main_window);
    EXPECT_EQ(
        dialog->status_label->text(),
        QStringLiteral("\u274C Cannot reach the server. Check the address and your network."));
}

} // namespace

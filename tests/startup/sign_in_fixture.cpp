#include "tests/startup/sign_in_fixture.h"

#include "startup/modern_login_dialog.h"
#include "tests/support/fake_desktop.h"
#include "ui/desktop/credential_store.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/window/time_tracking_main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

bool wait_until(const std::function<bool()>& done, int limit_ms)
{
    return QTest::qWaitFor(done, limit_ms);
}

QString private_instance_name()
{
    return QStringLiteral("AgentTest_%1").arg(QCoreApplication::applicationPid());
}

bool in_child_without_secret_service()
{
    return qEnvironmentVariableIsSet("AGENT_TEST_CHILD");
}

void run_self_without_secret_service(const QString& gtest_filter, int limit_ms)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AGENT_TEST_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/bus"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + gtest_filter});
    ASSERT_TRUE(child.waitForFinished(limit_ms));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

std::optional<QString> keychain_read(const QString& entry)
{
    QObject context;
    bool finished = false;
    std::optional<QString> result;
    CredentialStore().read(entry, &context, [&](const std::optional<QString>& secret) {
        result = secret;
        finished = true;
    });
    EXPECT_TRUE(wait_until([&] { return finished; })) << "keychain read did not finish";
    return result;
}

namespace {

bool keychain_change(const std::function<void(const QObject*, CredentialStore::WriteDone)>& job)
{
    QObject context;
    bool finished = false;
    bool ok = false;
    job(&context, [&](bool success) {
        ok = success;
        finished = true;
    });
    EXPECT_TRUE(wait_until([&] { return finished; })) << "keychain job did not finish";
    return ok;
}

} // namespace

bool keychain_write(const QString& entry, const QString& secret)
{
    return keychain_change([&](const QObject* context, CredentialStore::WriteDone done) {
        CredentialStore().write(entry, secret, context, std::move(done));
    });
}

bool keychain_remove(const QString& entry)
{
    return keychain_change([&](const QObject* context, CredentialStore::WriteDone done) {
        CredentialStore().remove(entry, context, std::move(done));
    });
}

void SignInFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    qputenv("LOCALAPPDATA", temp.path().toUtf8());
    auth_settings().clear();
    // The main window built by a sign-in must not reach out of the machine
    // or register itself at logon.
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location"))
        .setValue(QStringLiteral("service_url"),
                  QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()));
    fake_desktop().set_startup = [](bool) { return true; };
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    // A child run without a Secret Service has nothing to clean.
    if (!qEnvironmentVariableIsSet("AGENT_TEST_CHILD")) {
        for (const QString& entry :
             {CredentialStore::password_entry, CredentialStore::server_url_entry,
              CredentialStore::database_entry}) {
            ASSERT_TRUE(keychain_remove(entry));
        }
    }
    server_ = std::make_unique<FakeOdooServer>();
    server_->add_user(user, secret, QStringLiteral("Demo User"));
}

void SignInFixture::TearDown()
{
    ModernMessageBox::set_test_responder({});
    EXPECT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    server_.reset();
    fake_desktop() = FakeDesktopProbes{};
    auth_settings().clear();
}

QSettings SignInFixture::auth_settings()
{
    return QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Auth"));
}

void SignInFixture::remember(const QString& url, const QString& db, const QString& username)
{
    QSettings settings = auth_settings();
    settings.setValue(QStringLiteral("odoo_url"), url);
    settings.setValue(QStringLiteral("odoo_db"), db);
    settings.setValue(QStringLiteral("username"), username);
    settings.sync();
}

QStringList SignInFixture::auth_snapshot()
{
    QSettings settings = auth_settings();
    settings.sync();
    QStringList lines;
    for (const QString& key : settings.allKeys()) {
        lines << key % QLatin1Char('=') % settings.value(key).toString();
    }
    return lines;
}

std::unique_ptr<ModernLoginDialog> SignInFixture::open_dialog()
{
    auto dialog = std::make_unique<ModernLoginDialog>(nullptr, std::chrono::milliseconds(0));
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Without a delay the password is asked for once posted events run; the
    // store posts its answer back before it counts the read as done.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    QCoreApplication::sendPostedEvents();
    return dialog;
}

bool SignInFixture::enter_until_signing_in(const std::function<void()>& press_enter)
{
    const auto signing_in = [this] {
        return !server().requests_to(QStringLiteral("/web/session/authenticate")).isEmpty();
    };
    return wait_until([&] {
        if (!signing_in()) {
            press_enter();
        }
        return wait_until(signing_in, 500);
    });
}

void SignInFixture::sign_in(ModernLoginDialog& dialog, const QString& username,
                            const QString& password)
{
    dialog.username_input->setText(username);
    dialog.password_input->setText(password);
    QTest::mouseClick(dialog.login_button, Qt::LeftButton);
    EXPECT_TRUE(wait_until([&] { return !dialog.isVisible() || dialog.login_button->isEnabled(); }))
        << "the sign-in did not end";
}

void SignInFixture::close_main_window(ModernLoginDialog& dialog)
{
    if (dialog.main_window) {
        dialog.main_window->hide();
        dialog.main_window.reset();
    }
}

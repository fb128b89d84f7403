#include "startup/modern_login_dialog.h"
#include "tests/startup/sign_in_fixture.h"
#include "ui/desktop/credential_store.h"
#include "ui/window/notice_bar.h"
#include "ui/window/time_tracking_main_window.h"

#include <mutex>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <string>
#include <thread>

namespace {

using CredentialStoreTest = SignInFixture;

TEST_F(CredentialStoreTest, WritesReadsAndDeletesEntries)
{
    const QString entry = CredentialStore::password_entry;
    EXPECT_EQ(keychain_read(entry), std::nullopt);
    ASSERT_TRUE(keychain_write(entry, secret));
    EXPECT_EQ(keychain_read(entry), secret);
    ASSERT_TRUE(keychain_write(entry, QStringLiteral("second")));
    EXPECT_EQ(keychain_read(entry), QStringLiteral("second"));
    ASSERT_TRUE(keychain_remove(entry));
    EXPECT_EQ(keychain_read(entry), std::nullopt);
    // Deleting what is not there is no failure.
    EXPECT_TRUE(keychain_remove(entry));
}

TEST_F(CredentialStoreTest, EntriesAndServicesAreSeparate)
{
    ASSERT_TRUE(keychain_write(CredentialStore::password_entry, secret));
    EXPECT_EQ(keychain_read(CredentialStore::database_entry), std::nullopt);

    QObject context;
    std::optional<std::optional<QString>> other;
    CredentialStore(QStringLiteral("time_tracking_other"))
        .read(CredentialStore::password_entry, &context,
              [&](const std::optional<QString>& value) { other = value; });
    ASSERT_TRUE(wait_until([&] { return other.has_value(); }));
    EXPECT_EQ(*other, std::nullopt);
}

// Results come back on the caller's thread, also for jobs handed over by a
// thread that has ended since (the keychain thread outlives it).
TEST_F(CredentialStoreTest, JobsFromShortLivedThreadsFinish)
{
    std::thread([] { CredentialStore().write(CredentialStore::password_entry, secret); }).join();
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));

    QObject context;
    QThread* called_on = nullptr;
    std::optional<QString> read;
    bool finished = false;
    std::thread([&] {
        CredentialStore().read(CredentialStore::password_entry, &context,
                               [&](const std::optional<QString>& value) {
                                   called_on = QThread::currentThread();
                                   read = value;
                                   finished = true;
                               });
    }).join();
    ASSERT_TRUE(wait_until([&] { return finished; }));
    EXPECT_EQ(called_on, QCoreApplication::instance()->thread());
    EXPECT_EQ(read, secret);
}

TEST_F(CredentialStoreTest, NoCallbackAfterItsContextIsGone)
{
    bool called = false;
    {
        QObject context;
        CredentialStore().read(CredentialStore::password_entry, &context,
                               [&](const std::optional<QString>&) { called = true; });
    }
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// Without any session bus the store is simply unavailable: every job ends at
// once as a failure.
TEST(CredentialStoreWithoutSecretService, ReportsFailureAndDoesNotHang)
{
    if (!in_child_without_secret_service()) {
        run_self_without_secret_service(QStringLiteral("CredentialStoreWithoutSecretService.*"),
                                        60000);
        return;
    }
    EXPECT_FALSE(keychain_write(CredentialStore::password_entry, QStringLiteral("x")));
    EXPECT_EQ(keychain_read(CredentialStore::password_entry), std::nullopt);
    EXPECT_FALSE(keychain_remove(CredentialStore::password_entry));
    EXPECT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
}

// The warnings logged meanwhile, from any thread.
class LoggedWarnings final {
public:
    LoggedWarnings() { previous_ = qInstallMessageHandler(&LoggedWarnings::handle); }
    ~LoggedWarnings() { qInstallMessageHandler(previous_); }
    static QStringList lines()
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg) {
            std::lock_guard lock(mutex_);
            lines_ << text;
        }
    }
    static inline std::mutex mutex_;
    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

// A session bus of its own with nothing on it: no Secret Service, and none
// that could be started on demand.
class BareSessionBus final {
public:
    BareSessionBus()
    {
        config_.setFileTemplate(QDir::tempPath() + QStringLiteral("/bare-bus-XXXXXX.conf"));
        if (!config_.open()) {
            return;
        }
        config_.write(
            "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/>"
            "<allow own=\"*\"/></policy></busconfig>");
        config_.flush();
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                       QStringLiteral("--config-file=") + config_.fileName()});
        if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000)) {
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        }
    }
    ~BareSessionBus()
    {
        daemon_.terminate();
        daemon_.waitForFinished(10000);
    }
    Q_DISABLE_COPY_MOVE(BareSessionBus)

    // Empty when the daemon did not start.
    QString address() const { return address_; }

private:
    QTemporaryFile config_;
    QProcess daemon_;
    QString address_;
};

// Runs this test program again, filtered to `gtest_filter`, on `bus_address`.
void run_self_on_bus(const QString& gtest_filter, const QString& bus_address)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AGENT_TEST_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_address);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + gtest_filter});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

enum class Bus {
    with_keyring, // the test run's own bus, with its unlocked keyring
    none,         // no session bus at all
    bare,         // a session bus without a Secret Service
};

struct RememberCase {
    const char* name;
    Bus bus;
    bool remember; // "Remember me" checked
    bool told;     // the user is told the password was not kept
};

void PrintTo(const RememberCase& c, std::ostream* os)
{
    *os << c.name;
}

class RememberMeOutcome : public SignInFixture,
                          public ::testing::WithParamInterface<RememberCase> {};

// Signing in works either way; only a password that "Remember me" could not
// keep is worth a word to the user, once, and the log says why.
TEST_P(RememberMeOutcome, TheUserIsToldWhenThePasswordWasNotKept)
{
    const RememberCase& c = GetParam();
    const bool keyring = c.bus == Bus::with_keyring;
    if (!keyring && !in_child_without_secret_service()) {
        const QString filter = QStringLiteral("*RememberMeOutcome.*/") + QLatin1String(c.name);
        if (c.bus == Bus::none) {
            run_self_without_secret_service(filter, 120000);
            return;
        }
        const BareSessionBus bus;
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        run_self_on_bus(filter, bus.address());
        return;
    }
    const LoggedWarnings warnings;
    auto dialog = open_dialog();
    dialog->server_url = server().url();
    dialog->remember_checkbox->setChecked(c.remember);
    sign_in(*dialog, user, secret);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->main_window);
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    QCoreApplication::sendPostedEvents();

    auto* bar = dialog->main_window->findChild<NoticeBar*>(QStringLiteral("PasswordNotKeptBar"));
    ASSERT_NE(bar, nullptr);
    const bool logged =
        warnings.lines().filter(QStringLiteral("did not keep \"password\"")).size() == 1;
    if (c.told) {
        ASSERT_TRUE(wait_until([&] { return bar->isVisible(); }));
        EXPECT_EQ(bar->message_label->text(),
                  QStringLiteral("Your password could not be saved: this desktop has no working "
                                 "keyring. You will be asked for it at the next start."));
        EXPECT_TRUE(logged) << warnings.lines().join(QLatin1Char('\n')).toStdString();
        QTest::mouseClick(bar->dismiss_button, Qt::LeftButton);
        EXPECT_FALSE(bar->isVisible());
    } else {
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(logged);
    }
    if (keyring) {
        EXPECT_EQ(keychain_read(CredentialStore::password_entry),
                  c.remember ? std::optional(secret) : std::nullopt);
    }
    close_main_window(*dialog);
}

INSTANTIATE_TEST_SUITE_P(
    SignIn, RememberMeOutcome,
    ::testing::Values(RememberCase{"keyring_remember", Bus::with_keyring, true, false},
                      RememberCase{"keyring_forget", Bus::with_keyring, false, false},
                      RememberCase{"no_bus_remember", Bus::none, true, true},
                      RememberCase{"no_bus_forget", Bus::none, false, false},
                      RememberCase{"no_secret_service_remember", Bus::bare, true, true},
                      RememberCase{"no_secret_service_forget", Bus::bare, false, false}),
    [](const ::testing::TestParamInfo<RememberCase>& info) {
        return std::string(info.param.name);
    });

} // namespace

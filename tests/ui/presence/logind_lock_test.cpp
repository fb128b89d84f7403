// Lock and unlock through logind's session signals, with a stand-in for
// logind on the private bus of the test (used as the system bus here).
#include "presence_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QProcess>
#include <QTest>
#include <unistd.h>

namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString session_path = QStringLiteral("/org/freedesktop/login1/session/_3test");

// Answers GetSessionByPID like logind does and can emit the session's signals.
class FakeLogind final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit FakeLogind(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("fake-logind")))
    {
        registered_ = bus_.isConnected() && bus_.registerService(login1) &&
                      bus_.registerObject(QStringLiteral("/org/freedesktop/login1"), this,
                                          QDBusConnection::ExportAllSlots);
    }
    ~FakeLogind() override
    {
        bus_.unregisterService(login1);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    }

    bool registered() const { return registered_; }
    QList<uint> asked_pids;

    void emit_session_signal(const QString& name)
    {
        bus_.send(QDBusMessage::createSignal(
            session_path, QStringLiteral("org.freedesktop.login1.Session"), name));
    }

public slots:
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        asked_pids.append(pid);
        return QDBusObjectPath(session_path);
    }

private:
    QDBusConnection bus_;
    bool registered_ = false;
};

class LogindLockTest : public PresenceFixture {
protected:
    StdoutCapture out;
};

// A session signal from a client of the bus at `address` that does not own
// logind's name (dbus-send, which returns once the bus has it).
void forge_session_signal(const QByteArray& address, const QString& name)
{
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--bus=") + QString::fromUtf8(address),
                QStringLiteral("--type=signal"), session_path,
                QStringLiteral("org.freedesktop.login1.Session.") + name});
    ASSERT_TRUE(send.waitForFinished(10000));
    ASSERT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
}

} // namespace

TEST_F(LogindLockTest, SessionLockAndUnlockSignals)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_FALSE(address.isEmpty()) << "needs the headless runner's session bus";
    // This program's "system bus" is the private bus, before anything opens it.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    FakeLogind logind(QString::fromUtf8(address));
    ASSERT_TRUE(logind.registered());

    auto& window = offline_window();
    ASSERT_TRUE(wait_until([&] { return !logind.asked_pids.isEmpty(); }));
    EXPECT_EQ(logind.asked_pids.first(), static_cast<uint>(::getpid()));

    start_session();
    // The subscription follows the answer a moment later: lock until it is
    // seen. Repeats of a lock are reported once.
    ASSERT_TRUE(wait_until([&] {
        logind.emit_session_signal(QStringLiteral("Lock"));
        QTest::qWait(50);
        return !window.is_tracking();
    }));
    EXPECT_EQ(out.text().count(QStringLiteral("Session LOCKED - Stopping Timer\n")), 1);
    ASSERT_EQ(stored_entries().size(), 2);
    EXPECT_EQ(stored_entries().last().action, QStringLiteral("stop"));

    window.hide();
    logind.emit_session_signal(QStringLiteral("Unlock"));
    EXPECT_TRUE(wait_until([&] { return window.isVisible(); }));
    EXPECT_TRUE(out.text().contains(QStringLiteral("Session UNLOCKED - Showing Popup\n")));
    EXPECT_FALSE(window.is_tracking());
}

TEST_F(LogindLockTest, SessionSignalsFromAClientThatDoesNotOwnLogindsNameAreIgnored)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_FALSE(address.isEmpty()) << "needs the headless runner's session bus";
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    FakeLogind logind(QString::fromUtf8(address));
    ASSERT_TRUE(logind.registered());

    auto& window = offline_window();
    start_session();
    // Subscribed once logind's own lock is seen.
    ASSERT_TRUE(wait_until([&] {
        logind.emit_session_signal(QStringLiteral("Lock"));
        QTest::qWait(50);
        return !window.is_tracking();
    }));
    logind.emit_session_signal(QStringLiteral("Unlock"));
    ASSERT_TRUE(wait_until(
        [&] { return out.text().contains(QStringLiteral("Session UNLOCKED - Showing Popup\n")); }));
    start_session();
    ASSERT_TRUE(window.is_tracking());

    forge_session_signal(address, QStringLiteral("Lock"));
    // The bus answers this after routing the forged signal to the agent.
    QDBusConnection::systemBus().interface()->serviceOwner(login1);
    QCoreApplication::sendPostedEvents();
    QTest::qWait(100);
    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(out.text().count(QStringLiteral("Session LOCKED - Stopping Timer\n")), 1);

    logind.emit_session_signal(QStringLiteral("Lock"));
    EXPECT_TRUE(wait_until([&] { return !window.is_tracking(); }));
    EXPECT_EQ(out.text().count(QStringLiteral("Session LOCKED - Stopping Timer\n")), 2);
}

#include "logind_lock_test.moc"

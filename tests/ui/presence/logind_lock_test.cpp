// Lock and unlock through logind's session signals, with a stand-in for
// logind on the private bus of the test (used as the system bus here).
#include "presence_support.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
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

#include "logind_lock_test.moc"

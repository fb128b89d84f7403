// Sleep gaps and session lock/unlock on the real window: the console lines,
// which stops take a final screenshot, and the window coming forward.
#include "presence_support.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

void release_screensaver(const QString& service);

class SleepLockTest : public PresenceFixture {
protected:
    void TearDown() override
    {
        PresenceFixture::TearDown();
        for (const char* service : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"}) {
            release_screensaver(QString::fromLatin1(service));
        }
    }

    QStringList actions() const
    {
        QStringList list;
        for (const StoredEntry& row : stored_entries()) {
            list.append(row.action);
        }
        return list;
    }

    // Hidden, so that coming forward shows as the window becoming visible.
    void hide_window() { window().hide(); }

    StdoutCapture out;
};

// The bus path of a screensaver service's object.
QString screensaver_path(const QString& service)
{
    return QLatin1Char('/') + QString(service).replace(QLatin1Char('.'), QLatin1Char('/'));
}

// Emits a screensaver ActiveChanged signal on the session bus from a
// connection that owns `service`, as a desktop's screen locker does.
void send_active_changed(const QString& service, bool active)
{
    const QString connection = QStringLiteral("owner-of-") + service;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection);
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(bus.registerService(service)) << service.toStdString();
    QDBusMessage signal = QDBusMessage::createSignal(screensaver_path(service), service,
                                                     QStringLiteral("ActiveChanged"));
    signal << active;
    ASSERT_TRUE(bus.send(signal));
}

// Gives up the name `service` of send_active_changed().
void release_screensaver(const QString& service)
{
    QDBusConnection::disconnectFromBus(QStringLiteral("owner-of-") + service);
}

// The same signal from a client that does not own `service` (dbus-send).
void forge_active_changed(const QString& service, bool active)
{
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--type=signal"),
                screensaver_path(service), service + QStringLiteral(".ActiveChanged"),
                active ? QStringLiteral("boolean:true") : QStringLiteral("boolean:false")});
    ASSERT_TRUE(send.waitForFinished(10000));
    ASSERT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
}

// Returns once every signal the bus routed to the agent before now has been
// delivered: the bus answers this call after them, in order.
void deliver_routed_signals()
{
    QDBusConnection::sessionBus().interface()->serviceOwner(QStringLiteral("org.freedesktop.DBus"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(SleepLockTest, GapOverAMinuteStopsWithAFinalScreenshot)
{
    auto& window = offline_window();
    start_session();
    const int shots = stored_screenshot_count();
    clock->advance_ms(61000);
    window.check_sleep_state();

    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(actions(), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
    finish_ticks(window);
    EXPECT_EQ(stored_screenshot_count(), shots + 1);
    const QString text = out.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Sleep detected! Gap: 61.0s\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stopping tracking due to sleep...\n")));
}

struct GapCase {
    const char* name;
    qint64 advance_ms;
};

void PrintTo(const GapCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoSleep : public SleepLockTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(NoSleep, GapUpToAMinuteOrBackwardsDoesNothing)
{
    auto& window = offline_window();
    start_session();
    clock->advance_ms(GetParam().advance_ms);
    window.check_sleep_state();
    clock->advance_ms(5000); // the next regular check sees a normal gap again
    window.check_sleep_state();

    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(actions(), QStringList{QStringLiteral("start")});
    EXPECT_FALSE(out.text().contains(QStringLiteral("Sleep detected")));
}

INSTANTIATE_TEST_SUITE_P(Gaps, NoSleep,
                         ::testing::Values(GapCase{"exactly_sixty_seconds", 60000},
                                           GapCase{"regular_five_seconds", 5000},
                                           GapCase{"clock_set_back_two_minutes", -120000},
                                           GapCase{"clock_set_back_a_day", -86400000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SleepLockTest, SleepWithoutSessionStillBringsTheWindowForward)
{
    auto& window = offline_window();
    hide_window();
    clock->advance_ms(3600 * 1000);
    window.check_sleep_state();

    EXPECT_TRUE(out.text().contains(QStringLiteral("Sleep detected! Gap: 3600.0s\n")));
    EXPECT_FALSE(out.text().contains(QStringLiteral("Stopping tracking")));
    EXPECT_FALSE(window.isVisible()) << "comes forward a second later, not at once";
    EXPECT_TRUE(wait_until([&] { return window.isVisible(); }));
    EXPECT_FALSE(window.is_tracking());
    EXPECT_TRUE(stored_entries().isEmpty());
    EXPECT_EQ(stored_screenshot_count(), 0);
}

TEST_F(SleepLockTest, WakeRestoresAMinimisedWindow)
{
    auto& window = offline_window();
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    window.show_popup_on_wake();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

class LockSignal : public SleepLockTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LockSignal, LockStopsWithoutScreenshotAndUnlockBringsTheWindowForward)
{
    auto& window = offline_window();
    start_session();
    // Let the screenshot 2 s after the start land first: the lock adds none.
    ASSERT_TRUE(wait_until([&] { return stored_screenshot_count() == 1; }));

    send_active_changed(QString::fromLatin1(GetParam()), true);
    ASSERT_TRUE(wait_until([&] { return !window.is_tracking(); }));
    EXPECT_EQ(actions(), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
    EXPECT_EQ(stored_screenshot_count(), 1) << "a lock takes no final screenshot";
    EXPECT_EQ(out.text().count(QStringLiteral("Session LOCKED - Stopping Timer\n")), 1);

    hide_window();
    send_active_changed(QString::fromLatin1(GetParam()), false);
    ASSERT_TRUE(wait_until(
        [&] { return out.text().contains(QStringLiteral("Session UNLOCKED - Showing Popup\n")); }));
    EXPECT_FALSE(window.isVisible()) << "comes forward a second later, not at once";
    EXPECT_TRUE(wait_until([&] { return window.isVisible(); }));
    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(stored_entries().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Screensavers, LockSignal,
                         ::testing::Values("org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"));

TEST_F(SleepLockTest, LockWithoutSessionOnlyPrints)
{
    auto& window = offline_window();
    send_active_changed(QStringLiteral("org.freedesktop.ScreenSaver"), true);
    ASSERT_TRUE(wait_until(
        [&] { return out.text().contains(QStringLiteral("Session LOCKED - Stopping Timer\n")); }));
    EXPECT_FALSE(window.is_tracking());
    EXPECT_TRUE(stored_entries().isEmpty());
    EXPECT_EQ(stored_screenshot_count(), 0);
}

TEST_F(SleepLockTest, OneLockReportedOnceAlthoughBothScreensaversSignalIt)
{
    offline_window();
    start_session();
    send_active_changed(QStringLiteral("org.freedesktop.ScreenSaver"), true);
    send_active_changed(QStringLiteral("org.gnome.ScreenSaver"), true);
    send_active_changed(QStringLiteral("org.freedesktop.ScreenSaver"), false);
    ASSERT_TRUE(wait_until(
        [&] { return out.text().contains(QStringLiteral("Session UNLOCKED - Showing Popup\n")); }));
    send_active_changed(QStringLiteral("org.gnome.ScreenSaver"), false);
    // A later lock, sent after the repeated unlock: once it is seen, the
    // repeat has been handled too.
    send_active_changed(QStringLiteral("org.freedesktop.ScreenSaver"), true);
    ASSERT_TRUE(
        wait_until([&] { return out.text().count(QStringLiteral("Session LOCKED")) == 2; }));
    const QString full = out.text();
    const QString text = full.left(full.lastIndexOf(QStringLiteral("Session LOCKED")));
    EXPECT_EQ(text.count(QStringLiteral("Session LOCKED")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Session UNLOCKED")), 1) << text.toStdString();
    EXPECT_EQ(full.count(QStringLiteral("Session UNLOCKED")), 1) << full.toStdString();
    EXPECT_EQ(actions(), (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
}

struct ForgedLockCase {
    const char* name;
    const char* service;
    bool owner_present; // the real service holds its name meanwhile
};

void PrintTo(const ForgedLockCase& c, std::ostream* os)
{
    *os << c.name;
}

class ForgedLock : public SleepLockTest, public ::testing::WithParamInterface<ForgedLockCase> {};

TEST_P(ForgedLock, LockFromAClientThatDoesNotOwnTheNameIsIgnored)
{
    const ForgedLockCase c = GetParam();
    const QString service = QString::fromLatin1(c.service);
    auto& window = offline_window();
    start_session();
    if (c.owner_present) {
        send_active_changed(service, false); // takes the name; unlocked is no change
    }

    forge_active_changed(service, true);
    deliver_routed_signals();
    QTest::qWait(100);
    EXPECT_TRUE(window.is_tracking());
    EXPECT_FALSE(out.text().contains(QStringLiteral("Session LOCKED"))) << out.text().toStdString();

    // The owner's own signal is still honoured.
    send_active_changed(service, true);
    EXPECT_TRUE(wait_until([&] { return !window.is_tracking(); }));
    EXPECT_EQ(out.text().count(QStringLiteral("Session LOCKED - Stopping Timer\n")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Senders, ForgedLock,
    ::testing::Values(ForgedLockCase{"freedesktop_owned", "org.freedesktop.ScreenSaver", true},
                      ForgedLockCase{"gnome_owned", "org.gnome.ScreenSaver", true},
                      ForgedLockCase{"freedesktop_unowned", "org.freedesktop.ScreenSaver", false},
                      ForgedLockCase{"gnome_unowned", "org.gnome.ScreenSaver", false}),
    [](const auto& info) { return std::string(info.param.name); });

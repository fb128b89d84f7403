// The real window with the probes of a Wayland session, against stand-ins
// for the desktop's services on the test's private session bus: the idle
// check and the active seconds from Mutter's IdleMonitor or the ScreenSaver,
// and the user typing in a Wayland window while the X11 probes see nothing.
#include "desktop_stand_ins.h"
#include "tests/ui/presence/presence_support.h"
#include "ui/desktop/desktop_services.h"
#include "ui/desktop/linux/desktop_idle_monitor.h"
#include "ui/presence/idle_dialog.h"
#include "ui/settings/settings_dialog.h"
#include "ui/window/notice_bar.h"
#include "ui/window/status_notices.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class WaylandPresenceTest : public PresenceFixture {
protected:
    void SetUp() override
    {
        PresenceFixture::SetUp();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "needs the headless runner's session bus";
        previous_desktop = install_desktop(wayland.get());
        answer_boxes(true);
        IdleDialog::set_test_responder([this](IdleDialog& dialog) {
            ++idle_dialogs;
            dialog.reject();
        });
    }
    void TearDown() override
    {
        IdleDialog::set_test_responder({});
        PresenceFixture::TearDown();
        install_desktop(previous_desktop);
    }

    // The services of a Wayland session, installed for the test.
    const std::unique_ptr<DesktopServices> wayland = make_desktop_services(DisplaySession::Wayland);
    DesktopServices* previous_desktop = nullptr;
    DesktopStandIns stand_ins;
    StdoutCapture out;
    int idle_dialogs = 0;
};

struct ServiceCase {
    const char* name;
    bool mutter;
    bool screensaver;
    bool screensaver_refuses; // as KDE Plasma does on Wayland
    const char* expected;     // the service named in the probes line; nullptr: none answers
};

void PrintTo(const ServiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class IdleService : public WaylandPresenceTest,
                    public ::testing::WithParamInterface<ServiceCase> {};

} // namespace

// Whichever service answers drives the active seconds (idle below 1 s) and the
// idle stop; with none, the probe's failure value 300 s counts nothing active
// and does not stop under the default limit.
TEST_P(IdleService, DrivesTheIdleCheckAndTheActiveSeconds)
{
    const ServiceCase c = GetParam();
    StandInMutter* mutter = c.mutter ? stand_ins.start_mutter() : nullptr;
    StandInScreenSaver* screensaver = c.screensaver ? stand_ins.start_screensaver() : nullptr;
    ASSERT_EQ(mutter != nullptr, c.mutter);
    ASSERT_EQ(screensaver != nullptr, c.screensaver);
    if (screensaver) {
        screensaver->not_supported = c.screensaver_refuses;
    }
    const auto set_idle_ms = [&](quint64 ms) {
        if (mutter) {
            mutter->idle_ms = ms;
        }
        if (screensaver) {
            screensaver->idle_ms = static_cast<uint>(ms);
        }
    };

    auto& window = offline_window();
    EXPECT_EQ(window.activity_monitor(), nullptr) << "no global input to sample";
    start_session();

    set_idle_ms(400);
    window.check_idle();
    window.check_idle();
    set_idle_ms(1500); // input 1.5 s ago: not an active second here
    window.check_idle();
    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(window.active_seconds(), c.expected ? 2 : 0);
    EXPECT_EQ(window.windowTitle(),
              c.expected ? QStringLiteral("Time Tracking - Idle: 1s (Active: 2s)")
                         : QStringLiteral("Time Tracking - Idle: 300s (Active: 0s)"));
    const QString probes = desktop().live_probes();
    if (c.expected) {
        EXPECT_TRUE(probes.contains(QStringLiteral("idle time from ") + QLatin1String(c.expected)))
            << probes.toStdString();
        EXPECT_FALSE(out.text().contains(QStringLiteral("Idle Check Exception")));
    } else {
        EXPECT_TRUE(probes.contains(QStringLiteral("no idle service has answered")));
        EXPECT_EQ(out.text().count(
                      QStringLiteral("Idle Check Exception: no desktop idle service answered (")),
                  3);
    }
    if (mutter && screensaver && c.expected) {
        EXPECT_EQ(screensaver->calls.load(), 0) << "Mutter answered first";
    }

    set_idle_ms(300'400);
    window.check_idle();
    EXPECT_EQ(window.is_tracking(), !c.expected);
    EXPECT_EQ(idle_dialogs, c.expected ? 1 : 0);
    // Without an answer the user is told once, not on every check: in a bar
    // that asks nothing, never in a box.
    QTest::qWait(50);
    EXPECT_TRUE(boxes_seen.filter(QStringLiteral("Idle time")).isEmpty())
        << boxes_seen.join(QLatin1Char('\n')).toStdString();
    auto* bar = window.findChild<NoticeBar*>(QStringLiteral("IdleUnavailableBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(!bar->isHidden(), !c.expected);
    if (!c.expected) {
        EXPECT_EQ(bar->message_label->text(), StatusNotices::idle_unavailable_message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Services, IdleService,
    ::testing::Values(ServiceCase{"gnome", true, false, false, "GNOME (Mutter)"},
                      ServiceCase{"screensaver", false, true, false, "org.freedesktop.ScreenSaver"},
                      ServiceCase{"both_mutter_first", true, true, false, "GNOME (Mutter)"},
                      ServiceCase{"screensaver_refusing_no_mutter", false, true, true, nullptr},
                      ServiceCase{"none", false, false, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Without any idle service the probe's failure value is no idle time: even
// under the shortest limit the session keeps running, no idle dialog opens,
// and the user is told once that idle stops are off.
TEST_F(WaylandPresenceTest, UnknownIdleTimeNeverStopsASession)
{
    auto& window = offline_window();
    window._apply_background_config(QJsonObject{{QStringLiteral("idle_minutes"), 1}});
    start_session();
    for (int second = 0; second < 5; ++second) {
        window.check_idle();
    }
    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(idle_dialogs, 0);
    EXPECT_EQ(out.text().count(QStringLiteral("Idle time is not available on this desktop")), 1);
    EXPECT_TRUE(desktop().live_probes().contains(QStringLiteral("idle stops are off")))
        << desktop().live_probes().toStdString();
    // The settings dialog says it too, in its line of what works here.
    SettingsDialog settings(&window);
    settings.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    EXPECT_TRUE(settings.probes_label->isVisible());
    EXPECT_TRUE(settings.probes_label->text().contains(QStringLiteral("idle stops are off")))
        << settings.probes_label->text().toStdString();
}

// Typing in a Wayland window reaches only the desktop: its idle time stays
// low while the X11 server sees no input at all. Once the X11 idle time has
// passed the limit (the shortest, one minute), a minute of idle checks keeps
// the session running and counts every second as active. This program's X
// server runs its clock 60 times faster than real time (tests/ui/desktop's
// CMakeLists.txt), so its idle time passes the minute in about a second.
TEST_F(WaylandPresenceTest, TypingInAWaylandWindowIsNeverIdle)
{
    StandInMutter* mutter = stand_ins.start_mutter();
    ASSERT_NE(mutter, nullptr);
    mutter->idle_ms = 300;
    auto& window = offline_window();
    window._apply_background_config(QJsonObject{{QStringLiteral("idle_minutes"), 1}});
    start_session();

    // What the X11 probes say meanwhile: idle past the limit, nothing held.
    ASSERT_TRUE(wait_until([] { return PlatformUtils::get_idle_seconds() > 62.0; }, 90000));
    InputMonitor x11;
    EXPECT_FALSE(x11.any_key_down());
    const int calls_before = mutter->calls.load();
    for (int second = 0; second < 60; ++second) {
        window.check_idle();
    }
    EXPECT_GT(PlatformUtils::get_idle_seconds(), 62.0) << "no input reached the X server";

    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(idle_dialogs, 0);
    EXPECT_GE(window.active_seconds(), 30);
    EXPECT_EQ(mutter->calls.load() - calls_before, 60);
    EXPECT_EQ(window.active_seconds(), mutter->calls.load()) << "every checked second was active";
}

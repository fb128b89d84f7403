// The environment switch that keeps runs from a build tree out of start at logon.
#include "tests/support/fake_desktop.h"
#include "tests/ui/window/window_fixture.h"

#include <QtGlobal>

namespace {

class AutostartSwitchTest : public WindowFixture {};

TEST_F(AutostartSwitchTest, RegistersAtLogonOnlyWithoutTheSwitch)
{
    int registrations = 0;
    fake_desktop().set_startup = [&registrations](bool enable) {
        registrations += enable ? 1 : 0;
        return true;
    };

    qputenv("TIME_TRACKING_AGENT_NO_AUTOSTART", "1");
    make_window(offline_client());
    destroy_window();
    qunsetenv("TIME_TRACKING_AGENT_NO_AUTOSTART");
    EXPECT_EQ(registrations, 0);

    make_window(offline_client());
    destroy_window();
    EXPECT_EQ(registrations, 1);
}

} // namespace

// Idle time, input state, the key scan and the cursor, driven with real
// input injected through SendInput.

#include "platform/platform_probes.h"
#include "win_test_support.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

using win_test::HeldInput;

namespace {

using Kind = HeldInput::Kind;

TEST(IdleSecondsWin, GrowsWithoutInputAndDropsAfterSendInput)
{
    ASSERT_TRUE(win_test::send_mouse_nudge());
    Sleep(1200);
    const double before = PlatformUtils::get_idle_seconds();
    EXPECT_GE(before, 1.0);
    EXPECT_LT(before, 300.0) << "300.0 is the failure value";

    ASSERT_TRUE(win_test::send_mouse_nudge());
    const double after = PlatformUtils::get_idle_seconds();
    EXPECT_GE(after, 0.0);
    EXPECT_LT(after, before);
    EXPECT_LT(after, 1.0);
}

TEST(IdleSecondsWin, AgreesWithLastInputInfoToTheMillisecond)
{
    ASSERT_TRUE(win_test::send_mouse_nudge());
    Sleep(300);
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetLastInputInfo(&info));
    const DWORD low = GetTickCount() - info.dwTime;
    const double probe = PlatformUtils::get_idle_seconds();
    const DWORD high = GetTickCount() - info.dwTime;
    // The probe reads between the two ticks; its value has millisecond resolution.
    EXPECT_GE(probe, low / 1000.0);
    EXPECT_LE(probe, high / 1000.0);
}

struct HeldCase {
    std::string name;
    Kind kind;
    WORD vk;
    std::pair<bool, bool> expected;
};

void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << c.name;
}

// Injected clicks land on a window of the test's own, with the cursor over it,
// not on whatever else is on the desktop. The window never takes the focus:
// under Wine a focus change re-reads the display's key map and releases keys
// that only SendInput pressed.
class InputStateWin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static win_test::TestWindow target(L"Agent input probe target", true, WS_EX_NOACTIVATE);
        target_ = target.handle();
        win_test::pump_messages_for(300);
    }
    void SetUp() override
    {
        ASSERT_NE(target_, nullptr) << "CreateWindowExW failed (no display?)";
        RECT r{};
        GetWindowRect(target_, &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        win_test::pump_messages();
    }

    static inline HWND target_ = nullptr;
    InputMonitor monitor;
};

class HeldInputWin : public InputStateWin, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldInputWin, ReportsWhatIsHeldAndNothingAfterRelease)
{
    const HeldCase& c = GetParam();
    ASSERT_EQ(monitor.check_input_state(), std::make_pair(false, false)) << "something held before";

    HeldInput held(c.kind, c.vk);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(monitor.check_input_state(), c.expected);
    EXPECT_EQ(monitor.any_key_down(), c.expected.second);
    const InputMonitor::Sample sample = monitor.sample();
    EXPECT_TRUE(sample.cursor_ok);
    EXPECT_EQ(std::make_pair(sample.mouse_down, sample.key_down), c.expected);

    held.release();
    EXPECT_EQ(monitor.check_input_state(), std::make_pair(false, false));
    EXPECT_FALSE(monitor.any_key_down());
}

INSTANTIATE_TEST_SUITE_P(
    HeldAlone, HeldInputWin,
    ::testing::Values(HeldCase{"Shift", Kind::Key, VK_SHIFT, {false, true}},
                      HeldCase{"RightButton", Kind::RightButton, 0, {true, false}},
                      HeldCase{"LeftButton", Kind::LeftButton, 0, {true, false}},
                      HeldCase{"MiddleButton", Kind::MiddleButton, 0, {true, false}},
                      // The ends of the scanned range 8..255, and a key with no text.
                      HeldCase{"Backspace", Kind::Key, VK_BACK, {false, true}},
                      HeldCase{"OemClear", Kind::Key, VK_OEM_CLEAR, {false, true}},
                      HeldCase{"F13", Kind::Key, VK_F13, {false, true}}),
    [](const auto& info) { return info.param.name; });

// What the probe reports once it reports `wanted`, or after 10 s. Under Wine a
// button press reaches the window's X side only as this thread handles its
// messages, and a key pressed before that was seen released by it on a loaded
// machine: each event is waited for, with the messages handled, before the next.
std::pair<bool, bool> state_once_seen(InputMonitor& monitor, std::pair<bool, bool> wanted)
{
    const ULONGLONG give_up = GetTickCount64() + 10000;
    std::pair<bool, bool> state = monitor.check_input_state();
    while (state != wanted && GetTickCount64() < give_up) {
        win_test::pump_messages_for(20);
        state = monitor.check_input_state();
    }
    return state;
}

TEST_F(InputStateWin, ButtonAndKeyTogetherGiveBoth)
{
    HeldInput button(Kind::RightButton);
    ASSERT_TRUE(button.ok());
    ASSERT_EQ(state_once_seen(monitor, {true, false}), std::make_pair(true, false))
        << "the button alone";
    HeldInput key(Kind::Key, VK_CONTROL);
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(state_once_seen(monitor, {true, true}), std::make_pair(true, true));
}

TEST_F(InputStateWin, KeyTappedBetweenPollsIsNotSeen)
{
    {
        HeldInput tap(Kind::Key, VK_F14);
        ASSERT_TRUE(tap.ok());
    }
    // Only the "down now" bit counts, not "pressed since the last query".
    EXPECT_EQ(monitor.check_input_state(), std::make_pair(false, false));
    EXPECT_FALSE(monitor.any_key_down());
}

TEST(CursorWin, ReadsThePositionTheSystemHas)
{
    InputMonitor monitor;
    struct Spot {
        int x, y;
    };
    for (const Spot s : {Spot{123, 45}, Spot{7, 301}}) {
        ASSERT_TRUE(SetCursorPos(s.x, s.y));
        CursorPosition pos;
        ASSERT_TRUE(monitor.get_cursor_pos(pos));
        EXPECT_EQ(pos, (CursorPosition{s.x, s.y}));
        EXPECT_EQ(monitor.sample().cursor, (CursorPosition{s.x, s.y}));
    }
}

} // namespace

// Input, cursor and idle probes against real input injected with XTest.
#include "platform/platform_probes.h"

#include <gtest/gtest.h>
#include <ostream>
// Xlib last: its None macro would hide SessionChange::None and GoogleTest's None.
#include "x_test_desktop.h"

#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// One held input: a key (by keysym) or a pointer button.
struct Held {
    KeySym key = NoSymbol;
    unsigned int button = 0;
};

struct InputCase {
    const char* name;
    std::vector<Held> held;
    std::pair<bool, bool> expected; // (button down, key down)
};

void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

class InputProbes : public testing::Test {
protected:
    void SetUp() override
    {
        int event_base = 0;
        int error_base = 0;
        int major = 0;
        int minor = 0;
        ASSERT_TRUE(
            XTestQueryExtension(desktop.display(), &event_base, &error_base, &major, &minor));
    }

    void TearDown() override
    {
        for (const Held& held : pressed) {
            press(held, false);
        }
        desktop.sync();
    }

    void press(const Held& held, bool down)
    {
        if (held.key != NoSymbol) {
            XTestFakeKeyEvent(desktop.display(), XKeysymToKeycode(desktop.display(), held.key),
                              down, CurrentTime);
        } else {
            XTestFakeButtonEvent(desktop.display(), held.button, down, CurrentTime);
        }
        desktop.sync();
    }

    void hold(const Held& held)
    {
        press(held, true);
        pressed.push_back(held);
    }

    XTestDesktop desktop;
    std::vector<Held> pressed;
};

class HeldInput : public InputProbes, public testing::WithParamInterface<InputCase> {};

TEST_P(HeldInput, IsReportedWhileHeld)
{
    const InputCase& c = GetParam();
    for (const Held& held : c.held) {
        hold(held);
    }
    InputMonitor monitor;
    EXPECT_EQ(monitor.check_input_state(), c.expected);
    EXPECT_EQ(monitor.any_key_down(), c.expected.second);
    const InputMonitor::Sample sample = monitor.sample();
    EXPECT_TRUE(sample.cursor_ok);
    EXPECT_EQ(std::make_pair(sample.mouse_down, sample.key_down), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HeldInput,
    testing::Values(InputCase{"Nothing", {}, {false, false}},
                    InputCase{"ShiftOnly", {{XK_Shift_L, 0}}, {false, true}},
                    InputCase{"LetterKey", {{XK_a, 0}}, {false, true}},
                    InputCase{"HighKeyCode", {{XK_F12, 0}}, {false, true}},
                    InputCase{"LeftButton", {{NoSymbol, 1}}, {true, false}},
                    InputCase{"MiddleButton", {{NoSymbol, 2}}, {true, false}},
                    InputCase{"RightButtonOnly", {{NoSymbol, 3}}, {true, false}},
                    // Wheel "buttons" are clicks, never a held mouse button.
                    InputCase{"WheelButton", {{NoSymbol, 4}}, {false, false}},
                    InputCase{"ButtonAndKey", {{NoSymbol, 3}, {XK_Control_L, 0}}, {true, true}}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(InputProbes, InputReleasedBeforeThePollIsNotSeen)
{
    for (const Held& tapped : {Held{XK_Shift_L, 0}, Held{XK_a, 0}, Held{NoSymbol, 3}}) {
        press(tapped, true);
        press(tapped, false);
    }
    InputMonitor monitor;
    EXPECT_EQ(monitor.check_input_state(), std::make_pair(false, false));
}

TEST_F(InputProbes, CursorPositionIsTheSamplersOwnAnswer)
{
    InputMonitor monitor;
    for (const auto& [x, y] : {std::pair{123, 456}, std::pair{0, 0}, std::pair{1919, 1079}}) {
        XTestFakeMotionEvent(desktop.display(), -1, x, y, CurrentTime);
        desktop.sync();
        CursorPosition position;
        ASSERT_TRUE(monitor.get_cursor_pos(position));
        EXPECT_EQ(position, (CursorPosition{x, y}));
        // The sampler hears of the move by an event, which may trail the
        // server's own state by a moment.
        ASSERT_TRUE(monitor.wait_for_input());
        EXPECT_EQ(monitor.sample().cursor, (CursorPosition{x, y}));
    }
}

TEST_F(InputProbes, MonitorWorksFromThePollingThread)
{
    // The sampler is built on one thread and polled on another, as the
    // activity monitor does.
    InputMonitor monitor;
    hold({XK_Shift_L, 0});
    std::pair<bool, bool> seen;
    CursorPosition position;
    bool cursor_read = false;
    std::thread poller([&] {
        seen = monitor.check_input_state();
        cursor_read = monitor.get_cursor_pos(position);
    });
    poller.join();
    EXPECT_EQ(seen, std::make_pair(false, true));
    EXPECT_TRUE(cursor_read);
}

// wait_for_input() on the sampling thread, ended by input or, failing that,
// by interrupt_wait(); its result, or nullopt when only the interrupt ended it.
std::optional<bool> wait_in_thread(InputMonitor& monitor, const std::function<void()>& input)
{
    auto waited = std::async(std::launch::async, [&] { return monitor.wait_for_input(); });
    // A real pause: what is checked is that input or an interrupt wakes a
    // wait that is already blocked, and nothing tells when the thread blocks.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (input) {
        input();
    }
    if (waited.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        monitor.interrupt_wait();
        waited.get();
        return std::nullopt;
    }
    return waited.get();
}

TEST_F(InputProbes, SamplerSleepsUntilInputAndKeepsTheStateBetweenEvents)
{
    InputMonitor monitor;
    ASSERT_TRUE(monitor.has_input_events()) << "Xvfb offers XInput 2.2";
    EXPECT_FALSE(monitor.sample().key_down);

    const std::vector<std::pair<Held, bool>> steps = {{{XK_Shift_L, 0}, true},
                                                      {{NoSymbol, 1}, true},
                                                      {{NoSymbol, 1}, false},
                                                      {{XK_Shift_L, 0}, false}};
    for (const auto& [held, down] : steps) {
        EXPECT_EQ(wait_in_thread(monitor, [&, h = held, d = down] { press(h, d); }), true);
        InputMonitor::Sample sample = monitor.sample();
        // Held input stays what the previous sample saw until the next event.
        for (int i = 0; i < 3; ++i) {
            sample = monitor.sample();
        }
        if (held.key != NoSymbol) {
            EXPECT_EQ(sample.key_down, down);
        } else {
            EXPECT_EQ(sample.mouse_down, down);
        }
    }
    EXPECT_EQ(wait_in_thread(monitor,
                             [&] {
                                 XTestFakeMotionEvent(desktop.display(), -1, 640, 480, CurrentTime);
                                 desktop.sync();
                             }),
              true);
    EXPECT_EQ(monitor.sample().cursor, (CursorPosition{640, 480}));

    // Without input only interrupt_wait() ends the wait, also one called first.
    EXPECT_EQ(wait_in_thread(monitor, [&] { monitor.interrupt_wait(); }), false);
    monitor.interrupt_wait();
    EXPECT_FALSE(monitor.wait_for_input());
}

TEST_F(InputProbes, IdleGrowsWithoutInputAndDropsAfterAnEvent)
{
    XTestFakeMotionEvent(desktop.display(), -1, 300, 300, CurrentTime);
    desktop.sync();
    const double fresh = PlatformUtils::get_idle_seconds();
    EXPECT_LT(fresh, 1.0);

    // A real pause: the idle time is the X server's own count since the last
    // input, which only real time moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const double later = PlatformUtils::get_idle_seconds();
    EXPECT_GE(later, 1.0);
    EXPECT_LT(later, 300.0); // not the failure value

    XTestFakeMotionEvent(desktop.display(), -1, 301, 300, CurrentTime);
    desktop.sync();
    const double after_event = PlatformUtils::get_idle_seconds();
    EXPECT_LT(after_event, 1.0);
    EXPECT_LT(after_event, later);
}

} // namespace

// The pure parts of the probes, shared by every operating system.
#include "platform/display_session.h"
#include "platform/platform_probes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TickCase {
    const char* name;
    std::uint32_t now;
    std::uint32_t last_input;
    std::uint32_t expected_ms;
};

void PrintTo(const TickCase& c, std::ostream* out)
{
    *out << c.name;
}

class TickDifference : public testing::TestWithParam<TickCase> {};

TEST_P(TickDifference, IsTakenModuloTwoToThe32)
{
    const TickCase& c = GetParam();
    EXPECT_EQ(PlatformUtils::tick_difference(c.now, c.last_input), c.expected_ms);
    EXPECT_DOUBLE_EQ(PlatformUtils::idle_seconds_between(c.now, c.last_input),
                     c.expected_ms / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickDifference,
    testing::Values(TickCase{"InputJustNow", 5000, 5000, 0},
                    TickCase{"PlainGap", 10'000, 7'500, 2'500},
                    // 256 ms before the counter wraps to 256 ms after it: 0.512 s.
                    TickCase{"AcrossTheWrap", 0x00000100u, 0xFFFFFF00u, 512},
                    TickCase{"LastInputAtMaximum", 0u, 0xFFFFFFFFu, 1},
                    TickCase{"LongestGap", 0xFFFFFFFFu, 0u, 0xFFFFFFFFu}),
    [](const testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

struct SessionCase {
    const char* name;
    unsigned int message;
    std::uintptr_t wparam;
    SessionChange expected;
};

void PrintTo(const SessionCase& c, std::ostream* out)
{
    *out << c.name;
}

class SessionMessage : public testing::TestWithParam<SessionCase> {};

TEST_P(SessionMessage, IsClassified)
{
    const SessionCase& c = GetParam();
    EXPECT_EQ(classify_session_message(c.message, c.wparam), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SessionMessage,
    testing::Values(SessionCase{"Lock", 0x2B1, 7, SessionChange::Lock},
                    SessionCase{"Unlock", 0x2B1, 8, SessionChange::Unlock},
                    SessionCase{"ConsoleConnect", 0x2B1, 1, SessionChange::None},
                    SessionCase{"RemoteDisconnect", 0x2B1, 4, SessionChange::None},
                    SessionCase{"Logon", 0x2B1, 5, SessionChange::None},
                    SessionCase{"OtherMessageWithLockParam", 0x0010, 7, SessionChange::None},
                    SessionCase{"OtherMessageWithUnlockParam", 0x0218, 8, SessionChange::None}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct DisplayCase {
    const char* name;
    const char* session_type; // nullptr: unset
    const char* wayland_display;
    DisplaySession expected;
};

void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class DisplaySessionKind : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplaySessionKind, IsDecidedFromTheEnvironment)
{
    const DisplayCase& c = GetParam();
    EXPECT_EQ(classify_display_session(c.session_type, c.wayland_display), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, DisplaySessionKind,
    testing::Values(
        DisplayCase{"WaylandSession", "wayland", "wayland-0", DisplaySession::Wayland},
        DisplayCase{"WaylandTypeWithoutSocketName", "wayland", nullptr, DisplaySession::Wayland},
        DisplayCase{"X11Session", "x11", nullptr, DisplaySession::Native},
        // A nested compositor inside an X session leaves the session X11.
        DisplayCase{"X11SessionWithNestedCompositor", "x11", "wayland-1", DisplaySession::Native},
        DisplayCase{"NoTypeButSocket", nullptr, "wayland-0", DisplaySession::Wayland},
        DisplayCase{"TtyTypeButSocket", "tty", "wayland-0", DisplaySession::Wayland},
        DisplayCase{"EmptySocketName", nullptr, "", DisplaySession::Native},
        DisplayCase{"NothingSet", nullptr, nullptr, DisplaySession::Native}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

} // namespace

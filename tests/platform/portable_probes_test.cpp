// The pure parts of the probes, shared by every operating system.
#include "platform/display_session.h"
#include "platform/platform_probes.h"
#include "platform/proxy_list.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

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

// Windows' proxy lists, as the Internet settings and WinHTTP give them.
TEST(ProxyList, ProxiesForTheRequestsScheme)
{
    using List = std::vector<std::string>;
    struct Case {
        const char* list;
        const char* scheme;
        List expected;
    };
    for (const Case& c : {
             Case{"proxy.lan:3128", "https", {"http://proxy.lan:3128"}},
             Case{"http=a:80;https=b:443", "https", {"http://b:443"}},
             Case{"http=a:80;https=b:443", "http", {"http://a:80"}},
             Case{"a:80 b:81", "http", {"http://a:80", "http://b:81"}},
             Case{"socks=s:1080;fallback:8080",
                  "https",
                  {"http://fallback:8080", "socks4://s:1080"}},
             Case{"https=http://b:443;http=a:80", "https", {"http://b:443"}},
             Case{"ftp=f:21", "http", {}},
             Case{" ; ", "http", {}},
         }) {
        EXPECT_EQ(proxy_list::proxies_for_scheme(c.list, c.scheme), c.expected)
            << c.list << " for " << c.scheme;
    }
}

TEST(ProxyList, BypassListAndUrlHosts)
{
    struct Case {
        const char* bypass;
        const char* url;
        bool bypassed;
    };
    for (const Case& c : {
             Case{"<local>", "http://intranet:8069/web", true},
             Case{"<local>", "http://odoo.example.com/web", false},
             Case{"*.corp.lan;10.*", "https://ERP.corp.lan/web", true},
             Case{"*.corp.lan;10.*", "http://10.1.2.3:8069", true},
             Case{"*.corp.lan;10.*", "http://corp.lan.evil.com", false},
             Case{"odoo.example.com", "http://user@odoo.example.com:8069/x?y=1", true},
             Case{"::1", "http://[::1]:8069/", true},
             Case{"", "http://anything/", false},
         }) {
        EXPECT_EQ(proxy_list::bypassed(c.bypass, proxy_list::url_parts(c.url).host), c.bypassed)
            << c.url << " against " << c.bypass;
    }
    EXPECT_EQ(proxy_list::url_parts("HTTPS://Odoo.Example.com:443/web").scheme, "https");
}

} // namespace

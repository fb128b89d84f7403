#pragma once

#include <cstddef>
#include <QLatin1String>

// Every QSettings group, key and default of the agent and its tools, in one
// place. Each group is its own file under the organisation
// (~/.config/QuorvelClone/<group>.conf on Linux, HKCU\Software\QuorvelClone
// on Windows), opened as QSettings(organisation, <group>).
namespace settings_keys {

// A literal as a QLatin1String, its length known at compile time.
template <std::size_t N> constexpr QLatin1String literal(const char (&text)[N])
{
    return QLatin1String(text, int(N - 1));
}

inline constexpr QLatin1String organisation = literal("QuorvelClone");

// Sign-in: where the server is and who signed in last.
namespace auth {
inline constexpr QLatin1String group = literal("Auth");
inline constexpr QLatin1String odoo_url = literal("odoo_url");
inline constexpr QLatin1String odoo_db = literal("odoo_db");
inline constexpr QLatin1String username = literal("username");
// The server's user id of the last sign-in, for a sign-in while the server is away.
inline constexpr QLatin1String uid = literal("uid");
// Never written; removed at sign-out in case an older build left it.
inline constexpr QLatin1String password = literal("password");
inline constexpr QLatin1String default_odoo_url = literal("http://localhost:8069");
inline constexpr QLatin1String default_odoo_db = literal("odoo");
// How requests reach the network: proxy_none or proxy_manual (then through
// proxy_url, stored without a password); proxy_system, or nothing stored,
// for the system's settings.
inline constexpr QLatin1String proxy = literal("proxy");
inline constexpr QLatin1String proxy_url = literal("proxy_url");
inline constexpr QLatin1String proxy_system = literal("system");
inline constexpr QLatin1String proxy_none = literal("none");
inline constexpr QLatin1String proxy_manual = literal("manual");
} // namespace auth

// The configuration last received from the server, one key per member.
namespace agent_config {
inline constexpr QLatin1String group = literal("AgentConfig");
inline constexpr QLatin1String screenshot_interval = literal("screenshot_interval");
// "keep", "ask" or "discard": what an idle stop does with the idle stretch.
inline constexpr QLatin1String idle_time_policy = literal("idle_time_policy");
inline constexpr QLatin1String idle_minutes = literal("idle_minutes");
// The screenshot policy (ScreenshotPolicy), read back at construction.
inline constexpr QLatin1String screenshot_blur = literal("screenshot_blur");
inline constexpr QLatin1String screenshot_exclude = literal("screenshot_exclude");
inline constexpr QLatin1String screenshot_review_seconds = literal("screenshot_review_seconds");
} // namespace agent_config

// The geolocation service of the screenshot metadata.
namespace location {
inline constexpr QLatin1String group = literal("Location");
inline constexpr QLatin1String service_url = literal("service_url");
inline constexpr QLatin1String default_service_url = literal("http://ip-api.com");
} // namespace location

// The local store's housekeeping.
namespace store {
inline constexpr QLatin1String group = literal("Store");
// Days delivered rows stay; 0 keeps everything.
inline constexpr QLatin1String retention_days = literal("retention_days");
inline constexpr int default_retention_days = 30;
} // namespace store

} // namespace settings_keys

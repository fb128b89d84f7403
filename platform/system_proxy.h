#pragma once

#include <string>
#include <vector>

// The proxies the desktop's settings name for a request to `url`, best first,
// each as "direct://" (no proxy) or "<scheme>://[user[:password]@]host:port"
// with scheme http, https, socks, socks4, socks4a, socks5 or socks5h. Empty
// when the settings cannot be read. May take a while the first time (a PAC
// file is fetched and run, or WPAD looked for); safe from any thread.
// Linux: libproxy (the environment, GNOME and KDE settings, PAC and WPAD).
// Windows: the current user's Internet settings through WinHTTP (a fixed
// proxy with its bypass list, auto-detection and a PAC address).
std::vector<std::string> system_proxies_for(const std::string& url);

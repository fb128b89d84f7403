#pragma once

#include <string>
#include <vector>

// Readers of the proxy lists Windows keeps, Qt-free and portable so that they
// are tested on every system.
namespace proxy_list {

// The scheme ("http") and host ("example.com", "::1" without brackets) of a
// URL, lower-cased; empty parts when the URL has none.
struct UrlParts {
    std::string scheme;
    std::string host;
};
UrlParts url_parts(const std::string& url);

// The proxies of a WinHTTP / Internet-settings list for a request of
// `scheme`, as "<scheme>://host:port": entries are separated by ';' or white
// space, each "host:port" (every scheme), "<scheme>=host:port" (that scheme
// only), or already a URL; "socks=" entries are SOCKS4. Entries for the
// request's own scheme come first.
std::vector<std::string> proxies_for_scheme(const std::string& list, const std::string& scheme);

// Whether `host` is on a bypass list (';' or white space between entries;
// '*' matches any run of characters; "<local>" matches a name without a dot).
// Case-insensitive.
bool bypassed(const std::string& bypass_list, const std::string& host);

} // namespace proxy_list

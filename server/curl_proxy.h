#pragma once

#include "server/proxy_choice.h"

#include <curl/curl.h>
#include <mutex>
#include <string>

// Applies the proxy choice to each transfer of a session: the proxy is
// resolved for the transfer's own URL (a PAC file may send hosts different
// ways) and every change of route is logged once, its password masked.
// Thread-safe.
class CurlProxy final {
public:
    CurlProxy(ProxyChoice choice, SystemProxyResolver resolver);

    // Sets CURLOPT_PROXY (and CURLOPT_NOPROXY) on `easy` for a request to `url`.
    void apply(CURL* easy, const std::string& url);

    // Whether a finished transfer was refused by the proxy for want of a user
    // name and password (407, on the request itself or on an HTTPS tunnel).
    static bool asked_for_credentials(CURL* easy);

private:
    const ProxyChoice choice_;
    const SystemProxyResolver resolver_;
    std::mutex mutex_;
    std::string last_route_; // guarded by mutex_; the route last logged
    bool logged_ = false;    // guarded by mutex_
};

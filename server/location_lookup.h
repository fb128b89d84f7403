#pragma once

#include <QString>

class HttpSession;

// Approximate location of this machine from an IP-geolocation JSON service:
// GET <service_url>/json, members `city` and `country`. The service's base
// URL is the setting Location/service_url (default http://ip-api.com). The
// request goes through the client's HTTP session (its cookie jar, DNS cache
// and TLS sessions) on an easy handle of its own, once: no retries.
class LocationLookup final {
public:
    static constexpr int timeout_ms = 2000;                // the whole exchange
    static constexpr qsizetype max_body_bytes = 64 * 1024; // the answer is a few hundred bytes

    explicit LocationLookup(HttpSession& http) : http_(http) {}

    // The configured base URL, without a trailing slash.
    static QString service_url();

    // "<city>, <country>" ("Unknown" for a missing member); "Unknown Location"
    // on any failure: not 200, unreachable, slower than two seconds, bad JSON.
    QString get_location();

private:
    HttpSession& http_;
};

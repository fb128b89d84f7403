#pragma once

#include <functional>
#include <QString>
#include <string>
#include <vector>

// How the agent's requests reach the network, chosen in the connection
// settings and stored with the connection (settings group Auth).
struct ProxyChoice {
    enum class Mode {
        System, // the desktop's proxy settings, resolved per URL
        None,   // always direct, whatever the environment says
        Manual, // always through `url`
    };
    Mode mode = Mode::System;
    QString url; // the proxy of Manual, e.g. "http://proxy.example.com:3128"

    // The stored choice; System when nothing (or something unknown) is stored.
    static ProxyChoice stored();
    // The choice as typed or picked: "system" or "none", each with or without
    // a leading "Proxy:", else the proxy's address, with or without a leading
    // "this one:" (any case; trimmed). Blank text is Manual with no address.
    static ProxyChoice from_text(const QString& text);
    // Stores this choice (a Manual `url` as given: callers keep passwords out).
    void store() const;

    bool operator==(const ProxyChoice& other) const = default;
};

// The system's proxies for a URL, in the form of system_proxies_for().
using SystemProxyResolver = std::function<std::vector<std::string>(const std::string& url)>;

// The value of libcurl's CURLOPT_PROXY for a request to `url`: "" for a
// direct connection (which also keeps libcurl from the *_proxy environment),
// else the proxy URL in libcurl's form. System takes the first of the
// resolver's answers that libcurl can use; none usable means direct.
std::string curl_proxy_for(const ProxyChoice& choice, const std::string& url,
                           const SystemProxyResolver& resolver);

// `proxy` fit for a log line: a password in it is replaced by "***".
QString masked_proxy(const QString& proxy);

// Whether `proxy` carries a password (which the settings must not keep).
bool proxy_has_password(const QString& proxy);

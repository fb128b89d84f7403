#pragma once

#include "server/proxy_choice.h"
#include "server/server_clock.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QString>

// The answer to one HTTP exchange, or why there was none.
struct HttpReply {
    bool transport_ok = false; // an HTTP answer arrived (any status)
    long status = 0;           // HTTP status of the (final) answer
    QByteArray body;
    QString error;                    // failure text when !transport_ok
    bool certificate_refused = false; // TLS verification refused the peer's certificate
    bool too_large = false;           // the answer outgrew the call's cap and was dropped
    bool outdated_tls = false;        // the peer offers only a TLS version libcurl refuses
    bool proxy_refused = false;       // the proxy answered 407: it wants a user name and password
};

// The text of a failed call whose answer outgrew its cap.
inline const QString answer_too_large_text = QStringLiteral("The server's answer was too large");

// One HTTP session on libcurl, used by several threads at once: a share
// handle holds the cookie jar (in memory only), the DNS cache and the TLS
// sessions; each thread has its own easy handle and so its own kept-alive
// connections (libcurl's shared connection cache is not thread-safe). Calls
// in flight never wait for each other. A thread's handle ends with the thread
// or with the session, whichever comes first.
//
// Retry policy: an attempt that fails before a connection exists (refused,
// host not resolved, connect time-out) is repeated up to 3 more times after
// pauses of 0, 2 and 4 s. Anything after the request was sent is never
// repeated, and every HTTP status reaches the caller. libcurl would send a
// request again by itself when a reused connection dies before any byte of
// the answer; the body is handed over so that it cannot, and such a call
// fails as "sent, no answer".
//
// Every exchange takes the route of the session's proxy choice, resolved for
// its own URL. On Windows a certificate whose revocation cannot be checked
// (an internal CA, an offline CRL server) is accepted; a revoked one is not.
class HttpSession final {
public:
    // The stored proxy choice (ProxyChoice::stored()), the system's proxies
    // read by system_proxies_for().
    HttpSession();
    explicit HttpSession(const ProxyChoice& proxy, SystemProxyResolver resolver = {});
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // POSTs `body` with Content-Type application/json through the session.
    // `timeout_s` bounds the connect and each wait for data; each attempt
    // also ends after 3 × `timeout_s` in all, or once an answer that has
    // begun moves slower than 100 bytes/s over 5 s. An answer beyond
    // `max_body` bytes fails the call as it arrives (too_large).
    HttpReply post_json(const QString& url, const QByteArray& body, int timeout_s, qint64 max_body);

    // GET outside the session: no cookies, no retries, redirects followed,
    // the same time limits as post_json. Each thread keeps its probe
    // connection for its next probe.
    HttpReply probe(const QString& url, int timeout_s);

    // GET through the session (its cookie jar, DNS cache and TLS sessions) on
    // an easy handle of its own, tried once: `timeout_ms` bounds the whole
    // exchange and `max_body` the answer. No redirects are followed.
    HttpReply get_once(const QString& url, int timeout_ms, qint64 max_body);

    // What the answers' Date headers tell of each server's clock.
    const ServerClock& server_clock() const;

    // Value of the cookie `name` in the session's jar, if any.
    std::optional<QString> cookie(const QString& name);

    // Empties the cookie jar: a session that must not be used is dropped.
    void clear_cookies();

    // Aborts calls in flight and retry pauses; every later call fails at once.
    void abort_all();

    // The pauses before the 2nd, 3rd and 4th attempt (0, 2 and 4 s), for the
    // whole process. Only tests set them, where connections are refused on
    // purpose and the pauses are not what is under test.
    using RetryPauses = std::array<std::chrono::milliseconds, 3>;
    static void set_retry_pauses(const RetryPauses& pauses);
    static RetryPauses retry_pauses();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_; // also held, briefly, by a thread that ends
};

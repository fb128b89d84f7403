#pragma once

#include <memory>
#include <QString>

// An HTTPS server on 127.0.0.1 that speaks only TLS 1.0, as an outdated
// server does: a client that requires TLS 1.2 is refused during the
// handshake with a protocol-version alert.
class OldTlsServer final {
public:
    OldTlsServer();
    ~OldTlsServer();
    OldTlsServer(const OldTlsServer&) = delete;
    OldTlsServer& operator=(const OldTlsServer&) = delete;

    QString url() const; // "https://127.0.0.1:port"

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

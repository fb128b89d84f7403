#pragma once

#include <memory>
#include <QString>

// An HTTPS server on 127.0.0.1 whose certificate is self-signed, made fresh
// for each run: a client that verifies certificates refuses it during the
// handshake. Whatever gets through is answered 404.
class SelfSignedHttpsServer final {
public:
    enum class Protocols {
        Current,    // what OpenSSL offers by default
        Tls1_0Only, // as an outdated server: a client that requires TLS 1.2 is
                    // refused with a protocol-version alert
    };

    explicit SelfSignedHttpsServer(Protocols protocols = Protocols::Current);
    ~SelfSignedHttpsServer();
    SelfSignedHttpsServer(const SelfSignedHttpsServer&) = delete;
    SelfSignedHttpsServer& operator=(const SelfSignedHttpsServer&) = delete;

    QString url() const; // "https://127.0.0.1:port"

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

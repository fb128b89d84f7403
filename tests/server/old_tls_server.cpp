#include "tests/server/old_tls_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <stdexcept>
#include <thread>

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};

} // namespace

struct OldTlsServer::Impl {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key{EVP_EC_gen("P-256")};
    std::unique_ptr<X509, CertDeleter> cert{X509_new()};
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
};

OldTlsServer::OldTlsServer() : impl_(std::make_unique<Impl>())
{
    X509* cert = impl_->cert.get();
    if (!impl_->key || !cert) {
        throw std::runtime_error("cannot make a key");
    }
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, impl_->key.get());
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    if (X509_sign(cert, impl_->key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("cannot sign the certificate");
    }
    impl_->server = std::make_unique<httplib::SSLServer>(cert, impl_->key.get());
    SSL_CTX* context = impl_->server->ssl_context();
    // Security level 0: OpenSSL 3 refuses to offer TLS 1.0 at any higher one.
    SSL_CTX_set_security_level(context, 0);
    if (SSL_CTX_set_min_proto_version(context, TLS1_VERSION) != 1 ||
        SSL_CTX_set_max_proto_version(context, TLS1_VERSION) != 1) {
        throw std::runtime_error("cannot restrict the server to TLS 1.0");
    }
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) {
        throw std::runtime_error("cannot listen");
    }
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
}

OldTlsServer::~OldTlsServer()
{
    impl_->server->stop();
    impl_->thread.join();
}

QString OldTlsServer::url() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(impl_->port);
}

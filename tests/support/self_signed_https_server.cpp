#include "tests/support/self_signed_https_server.h"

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

struct SelfSignedHttpsServer::Impl {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key{EVP_EC_gen("P-256")};
    std::unique_ptr<X509, CertDeleter> cert{X509_new()};
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    void make_certificate()
    {
        if (!key || !cert) {
            throw std::runtime_error("cannot make a key");
        }
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
            throw std::runtime_error("cannot sign the certificate");
        }
    }
};

SelfSignedHttpsServer::SelfSignedHttpsServer(Protocols protocols) : impl_(std::make_unique<Impl>())
{
    impl_->make_certificate();
    impl_->server = std::make_unique<httplib::SSLServer>(impl_->cert.get(), impl_->key.get());
    if (protocols == Protocols::Tls1_0Only) {
        SSL_CTX* context = impl_->server->ssl_context();
        // Security level 0: OpenSSL 3 refuses to offer TLS 1.0 at any higher one.
        SSL_CTX_set_security_level(context, 0);
        if (SSL_CTX_set_min_proto_version(context, TLS1_VERSION) != 1 ||
            SSL_CTX_set_max_proto_version(context, TLS1_VERSION) != 1) {
            throw std::runtime_error("cannot restrict the server to TLS 1.0");
        }
    }
    impl_->server->set_keep_alive_max_count(1);
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) {
        throw std::runtime_error("cannot listen");
    }
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
}

SelfSignedHttpsServer::~SelfSignedHttpsServer()
{
    impl_->server->stop();
    impl_->thread.join();
}

QString SelfSignedHttpsServer::url() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(impl_->port);
}

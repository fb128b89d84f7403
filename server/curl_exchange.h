#pragma once

#include <curl/curl.h>
#include <QByteArray>
#include <QString>

struct TransferWatch;

// The options every exchange of the HTTP session shares, and how its failures
// read.
namespace curl_exchange {

// What an aborted transfer (the client shutting down) reports.
extern const QString aborted_text;

// libcurl's error buffer, or its text for `code` when the buffer is empty.
QString failure_text(CURLcode code, const char* errbuf);

// Schannel fails a certificate whose revocation it cannot check: internal CAs
// often publish no reachable CRL. A certificate known to be revoked still fails.
void set_revocation_policy(CURL* easy);

// Options every exchange shares: URL, time-outs, abort hook, protocols, TLS.
void set_common_options(CURL* easy, const QByteArray& url, char* errbuf, TransferWatch* watch);

// Why a transfer ended early, in words.
QString transfer_failure(CURLcode code, const char* errbuf, const TransferWatch& watch);

// A TLS handshake refused over the protocol version: the peer offers only
// versions older than libcurl accepts (OpenSSL names it either way round).
bool outdated_tls(CURLcode code, const char* errbuf);

} // namespace curl_exchange

#include "server/curl_exchange.h"

#include "server/answer_limits.h"
#include "server/transfer_watch.h"

#include <chrono>

namespace curl_exchange {

void set_revocation_policy([[maybe_unused]] CURL* easy)
{
#ifdef _WIN32
    curl_easy_setopt(easy, CURLOPT_SSL_OPTIONS, long(CURLSSLOPT_REVOKE_BEST_EFFORT));
#endif
}

QString failure_text(CURLcode code, const char* errbuf)
{
    const QString detail = QString::fromUtf8(errbuf);
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

void set_common_options(CURL* easy, const QByteArray& url, char* errbuf, TransferWatch* watch)
{
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "TimeTrackingAgent/1.0");
    // Older versions are broken; asking for 1.2 also makes an old server's
    // refusal name the protocol version.
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    set_revocation_policy(easy);
    // A connect time-out plus a time-out on every wait for data: a slow but
    // moving answer is never cut off, a silent peer is.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(watch->timeout.count()));
    // A moving answer still ends: the whole attempt is bounded too.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     long(std::chrono::milliseconds(watch->timeout).count() *
                          answer_limits::whole_transfer_factor));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, TransferWatch::on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, watch);
}

const QString aborted_text = QStringLiteral("Request aborted: the client is shutting down");

QString transfer_failure(CURLcode code, const char* errbuf, const TransferWatch& watch)
{
    if (watch.timed_out) {
        return QStringLiteral("Read timed out: no data for %1 s").arg(watch.timeout.count());
    }
    if (watch.too_slow) {
        return QStringLiteral("Answer too slow: under %1 bytes/s for %2 s")
            .arg(answer_limits::low_speed_bytes_per_s)
            .arg(answer_limits::low_speed_window_s);
    }
    if (code == CURLE_OPERATION_TIMEDOUT && watch.connected) {
        return QStringLiteral("Call took longer than %1 s in all")
            .arg(watch.timeout.count() * answer_limits::whole_transfer_factor);
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        return aborted_text;
    }
    if (code == CURLE_SEND_FAIL_REWIND) {
        return QStringLiteral("Request sent, but the connection closed before any answer; "
                              "not sent again");
    }
    return failure_text(code, errbuf);
}

bool outdated_tls(CURLcode code, const char* errbuf)
{
    const QString detail = QString::fromUtf8(errbuf);
    return code == CURLE_SSL_CONNECT_ERROR &&
           (detail.contains(QLatin1String("protocol version"), Qt::CaseInsensitive) ||
            detail.contains(QLatin1String("unsupported protocol"), Qt::CaseInsensitive));
}

} // namespace curl_exchange

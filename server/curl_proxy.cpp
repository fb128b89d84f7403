#include "server/curl_proxy.h"

#include <QLoggingCategory>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(agent_api)

CurlProxy::CurlProxy(ProxyChoice choice, SystemProxyResolver resolver)
    : choice_(std::move(choice)), resolver_(std::move(resolver))
{
}

void CurlProxy::apply(CURL* easy, const std::string& url)
{
    const std::string proxy = curl_proxy_for(choice_, url, resolver_);
    // "" is a direct connection even when *_proxy variables are set.
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());
    // The resolution has applied any exceptions already (no_proxy, a bypass
    // list, the PAC file): libcurl is not to apply no_proxy once more.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    std::lock_guard lock(mutex_);
    if (logged_ && proxy == last_route_) {
        return;
    }
    logged_ = true;
    last_route_ = proxy;
    if (proxy.empty()) {
        qCInfo(agent_api).noquote() << QStringLiteral("Connecting directly, without a proxy");
    } else {
        qCInfo(agent_api).noquote() << QStringLiteral("Connecting through the proxy ") +
                                           masked_proxy(QString::fromStdString(proxy));
    }
}

bool CurlProxy::asked_for_credentials(CURL* easy)
{
    long status = 0;
    long tunnel_status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &tunnel_status);
    return status == 407 || tunnel_status == 407;
}

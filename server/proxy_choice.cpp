#include "server/proxy_choice.h"

#include "core/settings_keys.h"

#include <array>
#include <QSettings>
#include <QUrl>

namespace keys = settings_keys::auth;

ProxyChoice ProxyChoice::stored()
{
    const QSettings settings(settings_keys::organisation, keys::group);
    const QString mode = settings.value(keys::proxy).toString();
    ProxyChoice choice;
    if (mode == keys::proxy_none) {
        choice.mode = Mode::None;
    } else if (mode == keys::proxy_manual) {
        choice.url = settings.value(keys::proxy_url).toString().trimmed();
        // A manual choice without a proxy would silently go direct: the
        // desktop's settings are the better guess.
        choice.mode = choice.url.isEmpty() ? Mode::System : Mode::Manual;
    }
    return choice;
}

namespace {

// `text` without `prefix` (any case) and the spaces after it.
QString without_prefix(const QString& text, QLatin1String prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive) ? text.mid(prefix.size()).trimmed() : text;
}

} // namespace

ProxyChoice ProxyChoice::from_text(const QString& text)
{
    const QString choice = without_prefix(text.trimmed(), QLatin1String("Proxy:"));
    if (choice.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0) {
        return {Mode::System, {}};
    }
    if (choice.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        return {Mode::None, {}};
    }
    return {Mode::Manual, without_prefix(choice, QLatin1String("this one:"))};
}

void ProxyChoice::store() const
{
    QSettings settings(settings_keys::organisation, keys::group);
    switch (mode) {
    case Mode::System: // the default: nothing stored
        settings.remove(keys::proxy);
        settings.remove(keys::proxy_url);
        break;
    case Mode::None:
        settings.setValue(keys::proxy, keys::proxy_none);
        settings.remove(keys::proxy_url);
        break;
    case Mode::Manual:
        settings.setValue(keys::proxy, keys::proxy_manual);
        settings.setValue(keys::proxy_url, url);
        break;
    }
}

namespace {

// libproxy's "socks://" names no version; SOCKS5 is what desktops mean by it.
std::string curl_form(const std::string& proxy)
{
    static constexpr std::array usable{"http://",    "https://",  "socks4://",
                                       "socks4a://", "socks5://", "socks5h://"};
    for (const char* scheme : usable) {
        if (proxy.rfind(scheme, 0) == 0) {
            return proxy;
        }
    }
    if (proxy.rfind("socks://", 0) == 0) {
        return "socks5://" + proxy.substr(8);
    }
    return {};
}

} // namespace

std::string curl_proxy_for(const ProxyChoice& choice, const std::string& url,
                           const SystemProxyResolver& resolver)
{
    switch (choice.mode) {
    case ProxyChoice::Mode::None:
        return {};
    case ProxyChoice::Mode::Manual:
        return choice.url.toStdString();
    case ProxyChoice::Mode::System:
        break;
    }
    for (const std::string& proxy : resolver(url)) {
        if (proxy.rfind("direct://", 0) == 0) {
            return {};
        }
        if (std::string usable = curl_form(proxy); !usable.empty()) {
            return usable;
        }
    }
    return {};
}

QString masked_proxy(const QString& proxy)
{
    QUrl url(proxy.contains(QLatin1String("://")) ? proxy : QStringLiteral("http://") + proxy);
    if (!url.isValid() || url.password().isEmpty()) {
        return url.isValid() ? proxy : QStringLiteral("(unreadable proxy address)");
    }
    url.setPassword(QStringLiteral("***"));
    return url.toString();
}

bool proxy_has_password(const QString& proxy)
{
    const QUrl url(proxy.contains(QLatin1String("://")) ? proxy
                                                        : QStringLiteral("http://") + proxy);
    return !url.isValid() || !url.password().isEmpty();
}

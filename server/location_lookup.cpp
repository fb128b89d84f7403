#include "server/location_lookup.h"

#include "core/settings_keys.h"
#include "server/http_session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {

QString member_or_unknown(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QStringLiteral("Unknown");
}

} // namespace

QString LocationLookup::service_url()
{
    QSettings settings(settings_keys::organisation, settings_keys::location::group);
    QString url = settings
                      .value(settings_keys::location::service_url,
                             settings_keys::location::default_service_url)
                      .toString();
    while (url.endsWith(QLatin1Char('/'))) {
        url.chop(1);
    }
    return url;
}

QString LocationLookup::get_location()
{
    const QString unknown = QStringLiteral("Unknown Location");
    const HttpReply reply =
        http_.get_once(service_url() + QStringLiteral("/json"), timeout_ms, max_body_bytes);
    if (!reply.transport_ok || reply.status != 200) {
        return unknown;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        return unknown;
    }
    const QJsonObject object = doc.object();
    return member_or_unknown(object, QStringLiteral("city")) + QStringLiteral(", ") +
           member_or_unknown(object, QStringLiteral("country"));
}

#include "server/json_rpc.h"

#include "core/clock.h"

#include <QJsonDocument>

namespace json_rpc {

QJsonObject short_envelope(const QJsonObject& params)
{
    return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                       {QStringLiteral("params"), params}};
}

QJsonObject call_kw_envelope(const QString& model, const QString& method, const QJsonArray& args,
                             const QJsonObject& kwargs)
{
    const QJsonObject params{{QStringLiteral("model"), model},
                             {QStringLiteral("method"), method},
                             {QStringLiteral("args"), args},
                             {QStringLiteral("kwargs"), kwargs}};
    return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                       {QStringLiteral("method"), QStringLiteral("call")},
                       {QStringLiteral("params"), params},
                       {QStringLiteral("id"), agent_clock::now_utc().toSecsSinceEpoch()}};
}

QString call_kw_path(const QString& model, const QString& method)
{
    return QStringLiteral("/web/dataset/call_kw/") + model + QLatin1Char('/') + method;
}

Reply send(HttpSession& http, const QString& url, const QJsonObject& body, int timeout_s,
           qint64 max_body)
{
    Reply reply;
    const HttpReply http_reply = http.post_json(
        url, QJsonDocument(body).toJson(QJsonDocument::Compact), timeout_s, max_body);
    if (http_reply.proxy_refused) {
        // Its answer is the proxy's page, not the server's.
        reply.failure = QStringLiteral("The proxy asked for a user name and password (HTTP 407)");
        reply.transport_failed = true;
        reply.proxy_refused = true;
        return reply;
    }
    if (!http_reply.transport_ok) {
        reply.failure = http_reply.error;
        reply.transport_failed = !http_reply.too_large;
        reply.too_large = http_reply.too_large;
        reply.certificate_refused = http_reply.certificate_refused;
        reply.outdated_tls = http_reply.outdated_tls;
        return reply;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(http_reply.body, &error);
    if (error.error != QJsonParseError::NoError) {
        reply.failure = QStringLiteral("Invalid JSON answer (HTTP %1): %2")
                            .arg(http_reply.status)
                            .arg(error.errorString());
        return reply;
    }
    reply.ok = true;
    reply.answer =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    return reply;
}

QJsonArray first_records(const QJsonArray& list, int max_records)
{
    if (list.size() <= max_records) {
        return list;
    }
    QJsonArray kept;
    for (int i = 0; i < max_records; ++i) {
        kept.append(list.at(i));
    }
    return kept;
}

bool is_set(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    case QJsonValue::String:
        return !value.toString().isEmpty();
    case QJsonValue::Array:
        return !value.toArray().isEmpty();
    case QJsonValue::Object:
        return !value.toObject().isEmpty();
    default:
        return false;
    }
}

QString to_text(const QJsonValue& value)
{
    if (value.isObject()) {
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    if (value.isArray()) {
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    }
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1).chopped(1));
}

} // namespace json_rpc

#include "store/sync/sync_replies.h"

#include "core/json_number.h"

#include <QJsonDocument>
#include <string>

namespace sync_replies {

std::optional<qint64> json_id(const QJsonValue& value)
{
    const std::optional<qint64> id = json_integer(value);
    return id && *id != 0 ? id : std::nullopt;
}

std::optional<qint64> nonzero(const std::optional<qint64>& id)
{
    return id && *id != 0 ? id : std::nullopt;
}

QJsonObject parse_object(const std::optional<QString>& text, const char* what)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text ? text->toUtf8() : QByteArray(), &error);
    if (!doc.isObject()) {
        throw std::runtime_error(std::string("unreadable ") + what);
    }
    return doc.object();
}

bool succeeded(const std::optional<QJsonObject>& result)
{
    return result && result->value(QStringLiteral("success")) == QJsonValue(true);
}

QString render(const std::optional<QJsonObject>& result)
{
    return result ? QString::fromUtf8(QJsonDocument(*result).toJson(QJsonDocument::Compact))
                  : QStringLiteral("None");
}

} // namespace sync_replies

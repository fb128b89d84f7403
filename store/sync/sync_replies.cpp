#include "store/sync/sync_replies.h"

#include "core/json_number.h"
#include "server/odoo_api.h"
#include "server/server_time.h"
#include "store/database/store_rows.h"
#include "store/local_time.h"
#include "store/store_log.h"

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

std::optional<QString> recorded_server_time(const QJsonObject& record, const QueuedEntry& row,
                                            const OdooAPI& api)
{
    const QJsonValue stamp = record.value(QStringLiteral("timestamp"));
    const std::optional<qint64> at_us =
        stamp.isString() ? local_time::to_epoch_us(stamp.toString(), row.utc_offset) : std::nullopt;
    if (!at_us) {
        qCWarning(agent_offline).noquote().nospace()
            << "Entry " << row.id
            << " has no readable timestamp; replaying it without its recorded time";
        return std::nullopt;
    }
    return server_time::format(
        api.on_server_clock(QDateTime::fromMSecsSinceEpoch(*at_us / 1000, Qt::UTC)));
}

QString render(const std::optional<QJsonObject>& result)
{
    return result ? QString::fromUtf8(QJsonDocument(*result).toJson(QJsonDocument::Compact))
                  : QStringLiteral("None");
}

} // namespace sync_replies

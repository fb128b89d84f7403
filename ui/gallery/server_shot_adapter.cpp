#include "ui/gallery/server_shot_adapter.h"

#include "core/clock.h"
#include "core/json_number.h"
#include "ui/gallery/gallery_shot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

qint64 record_id(const QJsonValue& id)
{
    if (const std::optional<qint64> number = json_integer(id)) {
        return *number;
    }
    throw std::runtime_error("record has no id");
}

QByteArray decode_image(const QJsonObject& record)
{
    QJsonValue source = record.value(QStringLiteral("image_thumbnail"));
    if (!source.isString() || source.toString().isEmpty()) {
        source = record.value(QStringLiteral("image"));
    }
    if (!source.isString()) {
        return {};
    }
    const auto decoded = QByteArray::fromBase64Encoding(source.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

} // namespace

ServerShotAdapter::ServerShotAdapter(const QJsonValue& record_value)
{
    if (!record_value.isObject()) {
        throw std::runtime_error("record is not a map");
    }
    const QJsonObject record = record_value.toObject();
    server_id = record_id(record.value(QStringLiteral("id")));
    local_entry_id = QStringLiteral("server_") + QString::number(server_id);

    const QJsonValue captured = record.value(QStringLiteral("captured_at"));
    const std::optional<QDateTime> parsed =
        captured.isString() ? parse_server_time(captured.toString()) : std::nullopt;
    captured_at = parsed ? *parsed : agent_clock::now();

    image_data = decode_image(record);

    QJsonObject meta;
    meta.insert(QStringLiteral("active_window"), record.contains(QStringLiteral("active_window"))
                                                     ? record.value(QStringLiteral("active_window"))
                                                     : QJsonValue());
    meta.insert(QStringLiteral("captured_at"), captured.isString() ? captured : QJsonValue());
    meta_data = QString::fromUtf8(QJsonDocument(meta).toJson(QJsonDocument::Compact));
}

// The records the agent takes apart after the client handed them on: the
// configuration merge, the gallery's server screenshot records and stored
// screenshot metadata. One input is one JSON document.
#include "core/agent_config.h"
#include "core/json_number.h"
#include "ui/gallery/gallery_shot.h"
#include "ui/gallery/server_shot_adapter.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void read_shot(const GalleryShot& shot)
{
    shot_window_title(shot);
    shot_window_app(shot);
    shot_activity(shot);
    shot_capture_time(shot);
}

void read_record(const QJsonValue& record)
{
    json_integer(record);
    try {
        read_shot(GalleryShot::from_server(ServerShotAdapter(record)));
    } catch (const std::exception&) {
        // A record that is not a map: the gallery skips it.
    }
    QJsonObject config{{QStringLiteral("screenshots"), true},
                       {QStringLiteral("screenshot_interval"), 5}};
    agent_config::merge_server_config(config, record.toObject());
    agent_config::merge_server_config(config,
                                      record.toObject().value(QStringLiteral("data")).toObject());
    agent_config::screenshot_period_ms(config.value(QStringLiteral("screenshot_interval")));
    agent_config::idle_limit_seconds(config.value(QStringLiteral("idle_minutes")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    GalleryShot local;
    local.meta_data = QString::fromUtf8(bytes); // stored metadata is JSON text
    read_shot(local);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isArray()) {
        for (const QJsonValue& record : document.array()) {
            read_record(record);
        }
    } else if (document.isObject()) {
        read_record(document.object());
        for (const QJsonValue& member : document.object()) {
            read_record(member);
            for (const QJsonValue& record : member.toArray()) {
                read_record(record); // a search_read result list
            }
        }
    }
    return 0;
}

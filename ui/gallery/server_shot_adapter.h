#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

// A server screenshot record (from get_recent_screenshots_server) shaped like
// a local row for the gallery. It has no row id and no activity.
struct ServerShotAdapter {
    // Throws std::runtime_error when the record is not a JSON object.
    explicit ServerShotAdapter(const QJsonValue& record);

    qint64 server_id = 0;   // the record's id
    QString local_entry_id; // "server_" and the record's id
    QDateTime
        captured_at; // record's captured_at (UTC) in local time; now when missing or unreadable
    QByteArray image_data; // decoded image_thumbnail, else decoded image; empty if neither
    QString meta_data;     // JSON text: active_window as received, captured_at text or null
};

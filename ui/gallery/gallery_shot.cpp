#include "ui/gallery/gallery_shot.h"

#include "core/json_number.h"
#include "store/database/offline_database.h"
#include "ui/gallery/server_shot_adapter.h"

#include <algorithm>
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <vector>

namespace {

QJsonObject parse_meta(const GalleryShot& shot)
{
    if (!shot.meta_data) {
        return {};
    }
    return QJsonDocument::fromJson(shot.meta_data->toUtf8()).object();
}

// Scales `image` smoothly to cover the card's image area and crops the centre.
QImage cover_crop(const QImage& image)
{
    const QSize target(gallery_thumb_width, gallery_thumb_height);
    const QImage scaled =
        image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - target.width()) / 2,
                       (scaled.height() - target.height()) / 2, target.width(), target.height());
}

} // namespace

GalleryShot GalleryShot::from_local(const QueuedScreenshot& row)
{
    GalleryShot shot;
    shot.id = row.id;
    shot.local_entry_id = row.local_entry_id.value_or(QString());
    shot.image_data = row.image_data;
    shot.meta_data = row.meta_data;
    shot.captured_at = row.captured_at;
    return shot;
}

GalleryShot GalleryShot::from_server(const ServerShotAdapter& adapter)
{
    GalleryShot shot;
    shot.server_id = adapter.server_id;
    shot.local_entry_id = adapter.local_entry_id;
    shot.image_data = adapter.image_data;
    shot.meta_data = adapter.meta_data;
    shot.captured_at = adapter.captured_at;
    return shot;
}

GalleryShot GalleryShot::from_preview(const ScreenshotPreview& preview)
{
    GalleryShot shot = from_local(preview.row);
    shot.kept_thumbnail = preview.thumbnail;
    return shot;
}

void GalleryShot::decode_thumbnail()
{
    made_thumbnail_ = false;
    if (!kept_thumbnail.isEmpty()) {
        thumbnail = QImage::fromData(kept_thumbnail);
        if (thumbnail.size() == QSize(gallery_thumb_width, gallery_thumb_height)) {
            return;
        }
    }
    thumbnail = decode_card_thumbnail(image_data);
    kept_thumbnail.clear();
    if (id && !thumbnail.isNull()) {
        QBuffer buffer(&kept_thumbnail);
        buffer.open(QIODevice::WriteOnly);
        made_thumbnail_ = thumbnail.save(&buffer, "JPG", 90);
    }
}

void decode_thumbnails(QList<GalleryShot>& shots)
{
    if (shots.size() < 2) {
        for (GalleryShot& shot : shots) {
            shot.decode_thumbnail();
        }
        return;
    }
    // One task per shot; each writes only its own element of a list that
    // is not resized while the pool runs.
    std::vector<GalleryShot*> targets;
    for (GalleryShot& shot : shots) {
        targets.push_back(&shot);
    }
    QThreadPool pool;
    pool.setMaxThreadCount(std::min(QThread::idealThreadCount(), 8));
    for (GalleryShot* shot : targets) {
        pool.start(QRunnable::create([shot] { shot->decode_thumbnail(); }));
    }
    pool.waitForDone();
}

QImage decode_card_thumbnail(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    QByteArray data = bytes; // shared, not copied
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        // Let the decoder scale while it decodes (libjpeg decodes at 1/2, 1/4
        // or 1/8 scale) and hand back only the centre of the cover size.
        const QSize target(gallery_thumb_width, gallery_thumb_height);
        const QSize cover = full.scaled(target, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(cover);
        reader.setScaledClipRect(QRect((cover.width() - target.width()) / 2,
                                       (cover.height() - target.height()) / 2, target.width(),
                                       target.height()));
        const QImage image = reader.read();
        if (image.size() == target) {
            return image;
        }
        if (!image.isNull()) {
            return cover_crop(image);
        }
    }
    // The format gives no size up front (or its handler ignores scaling):
    // decode fully, then scale and crop.
    const QImage image = QImage::fromData(bytes);
    return image.isNull() ? QImage() : cover_crop(image);
}

namespace {

// ISO date-time text, a space allowed for the T; the zone as the text names it.
std::optional<QDateTime> parse_iso(QString value)
{
    value = value.trimmed();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!parsed.isValid() && value.size() > 10 && value.at(10) == QLatin1Char(' ')) {
        value[10] = QLatin1Char('T');
        parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    }
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace

std::optional<QDateTime> parse_iso_local(const QString& text)
{
    QString value = text.trimmed();
    if (value.endsWith(QLatin1Char('Z'))) {
        value.chop(1);
    }
    const std::optional<QDateTime> parsed = parse_iso(value);
    if (!parsed) {
        return std::nullopt;
    }
    // The wall-clock fields as written, whatever zone the text names.
    return QDateTime(parsed->date(), parsed->time(), Qt::LocalTime);
}

std::optional<QDateTime> parse_server_time(const QString& text)
{
    std::optional<QDateTime> parsed = parse_iso(text);
    if (!parsed) {
        return std::nullopt;
    }
    if (parsed->timeSpec() == Qt::LocalTime) {
        parsed->setTimeSpec(Qt::UTC); // server time names no zone: it is UTC
    }
    return parsed->toLocalTime();
}

std::optional<QDateTime> shot_capture_time(const GalleryShot& shot)
{
    if (shot.captured_at && shot.captured_at->isValid()) {
        return shot.captured_at;
    }
    const QJsonValue meta_time = parse_meta(shot).value(QStringLiteral("captured_at"));
    if (meta_time.isString()) {
        return parse_iso_local(meta_time.toString());
    }
    return std::nullopt;
}

namespace {

// The active_window member as a map: a map itself, or a text that holds one
// (servers keep the metadata as JSON text). Nullopt for plain texts.
std::optional<QJsonObject> window_map(const QJsonValue& window)
{
    if (window.isObject()) {
        return window.toObject();
    }
    if (window.isString() && window.toString().startsWith(QLatin1Char('{'))) {
        const QJsonDocument inner = QJsonDocument::fromJson(window.toString().toUtf8());
        if (inner.isObject()) {
            return inner.object();
        }
    }
    return std::nullopt;
}

} // namespace

QString shot_window_title(const GalleryShot& shot)
{
    const QJsonValue window = parse_meta(shot).value(QStringLiteral("active_window"));
    if (const std::optional<QJsonObject> map = window_map(window)) {
        const QJsonValue title = map->value(QStringLiteral("title"));
        if (title.isUndefined()) {
            return QCoreApplication::translate("GalleryShot", "Unknown");
        }
        return title.isString() ? title.toString() : title.toVariant().toString();
    }
    if (window.isString() && !window.toString().isEmpty()) {
        return window.toString();
    }
    return QCoreApplication::translate("GalleryShot", "Unknown");
}

QString shot_window_app(const GalleryShot& shot)
{
    const std::optional<QJsonObject> map =
        window_map(parse_meta(shot).value(QStringLiteral("active_window")));
    return map ? map->value(QStringLiteral("app")).toVariant().toString() : QString();
}

ShotActivity shot_activity(const GalleryShot& shot)
{
    const QJsonValue activity = parse_meta(shot).value(QStringLiteral("activity"));
    if (!activity.isObject() || activity.toObject().isEmpty()) {
        return {};
    }
    const QJsonObject counts = activity.toObject();
    return {json_integer(counts.value(QStringLiteral("mouse"))).value_or(0),
            json_integer(counts.value(QStringLiteral("keyboard"))).value_or(0)};
}

QString shot_withheld_text(const GalleryShot& shot)
{
    const QString withheld = parse_meta(shot).value(QStringLiteral("withheld")).toString();
    if (withheld == QLatin1String("private")) {
        return QCoreApplication::translate("GalleryShot", "Withheld: private window");
    }
    if (withheld == QLatin1String("excluded")) {
        return QCoreApplication::translate("GalleryShot", "Withheld: excluded window");
    }
    if (withheld == QLatin1String("user")) {
        return QCoreApplication::translate("GalleryShot", "Withheld by you");
    }
    return withheld.isEmpty() ? QString() : QCoreApplication::translate("GalleryShot", "Withheld");
}

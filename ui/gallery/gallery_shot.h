#pragma once

#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

struct QueuedScreenshot;
struct ScreenshotPreview;
struct ServerShotAdapter;

// One screenshot as the gallery shows it: a local store row or a server
// record seen through ServerShotAdapter. The card image is decoded once per
// load (decode_thumbnails), so relayouts reuse it. A local shot read for the
// gallery carries the thumbnail the store keeps for it instead of its image.
struct GalleryShot {
    std::optional<qint64> id;        // local row id; server shots have none and cannot be deleted
    std::optional<qint64> server_id; // a server shot's record id; its image_data is the thumbnail
    QString local_entry_id;
    QByteArray image_data;            // encoded image bytes (JPEG or any format Qt reads)
    QByteArray kept_thumbnail;        // the store's encoded card image; empty when none is kept
    std::optional<QString> meta_data; // JSON text of the screenshot metadata
    std::optional<QDateTime> captured_at;
    QImage thumbnail; // the card's cover-cropped image; null until decoded, or when no image

    static GalleryShot from_local(const QueuedScreenshot& row);
    static GalleryShot from_server(const ServerShotAdapter& adapter);
    // A local row without its image, with the thumbnail kept for it.
    static GalleryShot from_preview(const ScreenshotPreview& preview);
    // Fills `thumbnail`: from kept_thumbnail when it holds a card image,
    // else from image_data, and then for a local row also kept_thumbnail,
    // so that the store can keep it (made_thumbnail() is then true).
    void decode_thumbnail();
    bool made_thumbnail() const { return made_thumbnail_; }

private:
    bool made_thumbnail_ = false;
};

// Decodes the thumbnails of all `shots`, several at a time on worker threads
// (images only; no widget is touched), and returns when all are done.
void decode_thumbnails(QList<GalleryShot>& shots);

// Size of a card's image area.
inline constexpr int gallery_thumb_width = 260;
inline constexpr int gallery_thumb_height = 145;

// Decodes `bytes` straight to the card's image: scaled smoothly to cover the
// image area, centre cropped. Large JPEGs are decoded at reduced scale. Null
// when the bytes are empty or no image.
QImage decode_card_thumbnail(const QByteArray& bytes);

// The shot's capture time: its captured_at, else the captured_at member of its
// metadata (ISO text, a trailing Z ignored, no zone conversion).
std::optional<QDateTime> shot_capture_time(const GalleryShot& shot);

// Reads ISO date-time text (also with a space for the T) as local wall-clock
// time without converting zones; a trailing Z is dropped. Nullopt when unreadable.
std::optional<QDateTime> parse_iso_local(const QString& text);

// Reads the server's date-time text (UTC, "yyyy-MM-dd HH:mm:ss"; a text that
// names its zone keeps it) as local time. Nullopt when unreadable.
std::optional<QDateTime> parse_server_time(const QString& text);

// The window title of the metadata's active_window: a map's title ("Unknown"
// when missing), a non-empty text itself, anything else "Unknown". A text
// that holds a JSON map (as servers store it) counts as that map.
QString shot_window_title(const GalleryShot& shot);
// The app of the metadata's active_window map; empty without one.
QString shot_window_app(const GalleryShot& shot);

// Mouse and keyboard counts of the metadata's activity; 0 when absent.
struct ShotActivity {
    qint64 mouse = 0;
    qint64 keyboard = 0;
};
ShotActivity shot_activity(const GalleryShot& shot);
// Why the shot has no image, as its card says it ("Withheld: private
// window", …), from the metadata's `withheld`; empty for a shot with one.
QString shot_withheld_text(const GalleryShot& shot);

#pragma once

#include "platform/platform_probes.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <QString>

// Grabs the primary screen and turns it into the JPEG and the first members
// of the screenshot metadata. Needs a QGuiApplication; runs on the UI thread,
// except the pieces marked for any thread (CaptureWorker runs them on its own).
class ScreenshotCapture final {
public:
    using ActiveWindowProbe = std::function<WindowDescription()>;
    // The screen as an image; throws std::runtime_error on failure.
    using ScreenGrab = std::function<QImage()>;

    // `active_window` names the foreground window for get_metadata; `grab`
    // replaces the primary screen grab where the desktop has its own way
    // (empty: the screen's own grab).
    explicit ScreenshotCapture(ActiveWindowProbe active_window = get_active_window_info,
                               ScreenGrab grab = {});

    static constexpr QSize default_max_size{1920, 1080};

    // Primary screen at its full pixel size, shrunk (Lanczos, aspect kept,
    // never enlarged) to fit `max_size`, as baseline JPEG; with `blur`, made
    // unreadable (PrivacyBlur) before it is encoded. Absent on failure, which
    // is logged as "Screenshot capture error: ...".
    std::optional<QByteArray> capture(int quality = 85, QSize max_size = default_max_size,
                                      bool blur = false) const;

    // `resolution`, `active_window` (caption), `active_application`,
    // `timestamp`; an empty map on failure.
    QJsonObject get_metadata() const;

    // capture() on any thread, with the image `grab` gives (it may throw
    // std::runtime_error): logged as capture() logs; the calling thread's grab
    // buffer and the freed heap go back to the system afterwards.
    static std::optional<QByteArray> capture_from(const ScreenGrab& grab, int quality,
                                                  QSize max_size, bool blur);

    // The primary screen's rectangle in device pixels; empty without a screen.
    static QRect screen_area();
    // `area` through the calling thread's shared-memory grabber (any thread);
    // the image wraps the grab buffer and lasts until the buffer is given
    // back. Null where that path is not available.
    static QImage grab_shared(QRect area);
    // The whole desktop through Qt (UI thread), for where grab_shared has no
    // path; throws std::runtime_error without an image.
    static QImage grab_portable();

    // The resize-and-encode step of capture() for an image already grabbed.
    // Throws std::runtime_error on failure.
    static QByteArray encode_image(const QImage& image, int quality, QSize max_size,
                                   bool blur = false);

    // Local date-time in ISO 8601 without zone; a six-digit fraction only when
    // the milliseconds are not zero (2024-05-01T09:30:00.250000).
    static QString iso_timestamp(const QDateTime& when);

private:
    ActiveWindowProbe active_window_;
    ScreenGrab grab_;
};

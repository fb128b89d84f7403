#include "store/capture/screenshot_capture.h"

#include "core/clock.h"
#include "platform/screen_grab.h"
#include "store/capture/jpeg_encoder.h"
#include "store/capture/lanczos_resize.h"
#include "store/capture/privacy_blur.h"
#include "store/capture/screenshot_metadata.h"
#include "store/store_log.h"

#include <cmath>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QGuiApplication>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <stdexcept>
#include <utility>

namespace {

QImage grab_primary_screen()
{
    // The shared-memory grab where the platform has one: the image wraps its
    // buffer without a copy and is used up before the buffer is given back.
    const QImage shared = ScreenshotCapture::grab_shared(ScreenshotCapture::screen_area());
    return shared.isNull() ? ScreenshotCapture::grab_portable() : shared;
}

} // namespace

QRect ScreenshotCapture::screen_area()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    const qreal ratio = screen->devicePixelRatio();
    const QRect area = screen->geometry();
    return {static_cast<int>(std::lround(area.x() * ratio)),
            static_cast<int>(std::lround(area.y() * ratio)),
            static_cast<int>(std::lround(area.width() * ratio)),
            static_cast<int>(std::lround(area.height() * ratio))};
}

QImage ScreenshotCapture::grab_shared(QRect area)
{
    ScreenFrame frame;
    if (area.isEmpty() || !ScreenGrabber::for_this_thread().grab(area.x(), area.y(), area.width(),
                                                                 area.height(), frame)) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(frame.pixels), frame.width, frame.height,
                  frame.bytes_per_line, QImage::Format_RGB32);
}

QImage ScreenshotCapture::grab_portable()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        throw std::runtime_error("no primary screen");
    }
    // Window 0 is the whole desktop, in device pixels.
    const QImage image = screen->grabWindow(0).toImage();
    if (image.isNull()) {
        throw std::runtime_error("the screen grab returned no image");
    }
    return image;
}

ScreenshotCapture::ScreenshotCapture(ActiveWindowProbe active_window, ScreenGrab grab)
    : active_window_(std::move(active_window)), grab_(std::move(grab))
{
}

std::optional<QByteArray> ScreenshotCapture::capture(int quality, QSize max_size, bool blur) const
{
    return capture_from(grab_ ? grab_ : ScreenGrab(grab_primary_screen), quality, max_size, blur);
}

std::optional<QByteArray> ScreenshotCapture::capture_from(const ScreenGrab& grab, int quality,
                                                          QSize max_size, bool blur)
{
    // Ticks are a minute apart at the least: the grab buffer (33 MB at 4K)
    // goes back to the system after each one, which costs the next grab a few
    // milliseconds (capture_bench), and what the resize and the encoder freed
    // on the heap goes back too, so memory does not grow with the screen
    // between ticks or creep up with every tick.
    struct GiveBack {
        ~GiveBack()
        {
            ScreenGrabber::for_this_thread().release();
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
        }
    } give_back;
    try {
        QByteArray jpeg = encode_image(grab(), quality, max_size, blur);
        qCInfo(agent_offline).noquote()
            << QStringLiteral("Screenshot captured: %1 bytes").arg(jpeg.size());
        return jpeg;
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote()
            << QStringLiteral("Screenshot capture error: ") + QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

QByteArray ScreenshotCapture::encode_image(const QImage& image, int quality, QSize max_size,
                                           bool blur)
{
    if (image.isNull()) {
        throw std::runtime_error("empty image");
    }
    const QSize target = LanczosResize::fit_within(image.size(), max_size);
    if (blur) {
        // The blur scales on its own: nothing sharp to keep for Lanczos.
        JpegEncoder encoder(target, quality);
        PrivacyBlur::blur_rows(image, target, [&](const QRgb* row) { encoder.write_row(row); });
        return encoder.finish();
    }
    if (target == image.size()) {
        return JpegEncoder::encode(image, quality);
    }
    // From the resize's kept buffer into the encoder: no image of the
    // target size is allocated (and faulted in) for each shot.
    JpegEncoder encoder(target, quality);
    LanczosResize::resize_rows(image, target, [&](const QRgb* row) { encoder.write_row(row); });
    return encoder.finish();
}

QJsonObject ScreenshotCapture::get_metadata() const
{
    try {
        QJsonObject meta;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) {
            throw std::runtime_error("no primary screen");
        }
        const qreal ratio = screen->devicePixelRatio();
        const QSize size = screen->size();
        const QString resolution = QString::number(std::lround(size.width() * ratio)) +
                                   QLatin1Char('x') +
                                   QString::number(std::lround(size.height() * ratio));
        meta[QStringLiteral("resolution")] = resolution;

        QString title = QStringLiteral("Unknown");
        QString app = QStringLiteral("Unknown");
        if (active_window_) {
            const WindowDescription window = active_window_();
            // The probe's own failure markers mean "not known" here.
            const bool failed = window.title == "Error" && window.app == "Error";
            if (!failed) {
                title = QString::fromStdString(window.title);
                if (window.app != "System") {
                    app = QString::fromStdString(window.app);
                }
            }
        }
        meta[QStringLiteral("active_window")] = ScreenshotMetadata::capped_text(title);
        meta[QStringLiteral("active_application")] = ScreenshotMetadata::capped_text(app);
        meta[QStringLiteral("timestamp")] = iso_timestamp(agent_clock::now());
        return meta;
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote()
            << QStringLiteral("Metadata capture error: ") + QString::fromUtf8(e.what());
    }
    return {};
}

QString ScreenshotCapture::iso_timestamp(const QDateTime& when)
{
    QString text = QLocale::c().toString(when, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const int ms = when.time().msec();
    if (ms != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(ms * 1000, 6, 10, QLatin1Char('0'));
    }
    return text;
}

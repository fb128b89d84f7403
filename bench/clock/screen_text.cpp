#include "bench/clock/screen_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screen_text {

// The window `window` on `display` as an image; null when it cannot be read.
QImage grab_window(const QString& display_name, unsigned long window)
{
    Display* display = XOpenDisplay(display_name.toLatin1().constData());
    if (!display) {
        return {};
    }
    QImage image;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                 static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (shot) {
            image = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
            for (int y = 0; y < attributes.height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < attributes.width; ++x) {
                    line[x] = static_cast<QRgb>(XGetPixel(shot, x, y)) | 0xff000000u;
                }
            }
            XDestroyImage(shot);
        }
    }
    XCloseDisplay(display);
    return image;
}

// The text tesseract reads in the top `height` pixels of `image`: light text
// on the dark header, so inverted and scaled up, as tesseract reads best.
QString read_text(const QImage& image, int height, const QString& folder)
{
    const QString file = folder + QStringLiteral("/header.png");
    QImage band =
        image.copy(0, 0, image.width(), height).convertToFormat(QImage::Format_Grayscale8);
    band.invertPixels();
    band.scaled(band.width() * 4, height * 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(file);
    QProcess ocr;
    ocr.start(QStringLiteral("tesseract"), {file, QStringLiteral("-")});
    ocr.waitForFinished(30000);
    return QString::fromUtf8(ocr.readAllStandardOutput()).simplified();
}

// "Worked Today: Hh Mm" as read off `text`, the letters tesseract takes for
// digits put right; empty when not there.
QString worked_today(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("Worked\\s*Today:?\\s*([0-9oOlI|]+)\\s*h\\s*([0-9oOlI|]+)\\s*m"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return QStringLiteral("? (%1)").arg(text);
    }
    const auto digits = [](QString part) {
        return part.replace(QRegularExpression(QStringLiteral("[oO]")), QStringLiteral("0"))
            .replace(QRegularExpression(QStringLiteral("[lI|]")), QStringLiteral("1"));
    };
    return QStringLiteral("Worked Today: %1h %2m")
        .arg(digits(match.captured(1)), digits(match.captured(2)));
}

} // namespace screen_text

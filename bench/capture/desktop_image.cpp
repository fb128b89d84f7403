#include "desktop_image.h"

#include <QLinearGradient>
#include <QPainter>
#include <random>

QImage make_desktop_image(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient wallpaper(0, 0, size.width(), size.height());
    wallpaper.setColorAt(0, QColor(22, 57, 69));
    wallpaper.setColorAt(1, QColor(93, 150, 170));
    p.fillRect(image.rect(), wallpaper);

    std::mt19937 rng(20261220);
    const int w = size.width();
    const int h = size.height();
    const QString words = QStringLiteral(
        "The quick brown fox jumps over the lazy dog. void capture_screenshot() { return; } "
        "Meeting notes: budget 2027, hiring plan, release schedule 4.2 — café, naïve, Ærø");

    // Windows, back to front.
    for (int i = 0; i < 7; ++i) {
        const QRect frame(static_cast<int>(w * (0.03 + 0.09 * i)),
                          static_cast<int>(h * (0.04 + 0.07 * i)), static_cast<int>(w * 0.45),
                          static_cast<int>(h * 0.5));
        p.fillRect(frame.adjusted(6, 6, 6, 6), QColor(0, 0, 0, 60));
        p.fillRect(frame, i % 3 == 1 ? QColor(30, 30, 30) : QColor(250, 250, 252));
        p.fillRect(QRect(frame.topLeft(), QSize(frame.width(), 34)), QColor(223, 225, 230));
        p.setPen(QColor(23, 43, 77));
        QFont title = p.font();
        title.setPixelSize(15);
        title.setBold(true);
        p.setFont(title);
        p.drawText(frame.adjusted(12, 8, -12, 0),
                   QStringLiteral("Window %1 — document.txt").arg(i));

        QFont body = p.font();
        body.setBold(false);
        body.setPixelSize(13 + i % 3);
        p.setFont(body);
        p.setPen(i % 3 == 1 ? QColor(200, 220, 180) : QColor(40, 40, 40));
        for (int line = 0, y = frame.top() + 56; y < frame.bottom() - 10; ++line, y += 20) {
            const int from = static_cast<int>(rng() % 40);
            p.drawText(frame.left() + 14 + (line % 4) * 16, y,
                       words.mid(from, 60 + static_cast<int>(rng() % 60)));
        }
    }

    // A photo-like area: smooth colour with fine grain.
    const QRect photo(static_cast<int>(w * 0.6), static_cast<int>(h * 0.55),
                      static_cast<int>(w * 0.35), static_cast<int>(h * 0.4));
    p.end();
    std::uniform_int_distribution<int> grain(-18, 18);
    for (int y = photo.top(); y < photo.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = photo.left(); x < photo.right(); ++x) {
            const int r = 120 + (x - photo.left()) * 100 / photo.width() + grain(rng);
            const int g = 90 + (y - photo.top()) * 120 / photo.height() + grain(rng);
            const int b = 60 + grain(rng);
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return image;
}

#include "startup/splash_image.h"

#include "ui/theme/letter_spacing.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace {

QFont splash_font(int point_size, bool bold)
{
    QFont font(QStringLiteral("Segoe UI"), point_size, bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

QPainterPath splash_card_outline()
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(30, 30, 480, 300), 16, 16);
    return outline;
}

QImage draw_splash_image(qreal device_pixel_ratio)
{
    const qreal ratio = std::max<qreal>(1.0, device_pixel_ratio);
    QImage image(QSize(540, 360) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);

    // Shadow: translucent layers that add up, darkest next to the card.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 8));
    for (int i = 1; i <= 15; ++i) {
        painter.drawRoundedRect(QRectF(30 - i, 30 - i, 480 + 2 * i, 300 + 2 * i), 20, 20);
    }

    painter.setPen(QPen(QColor(255, 255, 255, 10), 1));
    painter.setBrush(QColor(0x0F, 0x17, 0x2A));
    painter.drawPath(splash_card_outline());

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x29, 0x3B));
    painter.drawEllipse(QPointF(270, 110), 45, 45);

    const QColor mint(0x34, 0xD3, 0x99);
    painter.setPen(QPen(mint, 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(236, 76, 68, 68), 1440, -4160);

    painter.setPen(Qt::NoPen);
    painter.setBrush(mint);
    painter.drawPolygon(QPolygonF({QPointF(264, 98), QPointF(264, 122), QPointF(284, 110)}));

    const QString title_text = QCoreApplication::translate("SplashImage", "Time Tracking");
    QFont title = splash_font(26, true);
    title.setLetterSpacing(QFont::PercentageSpacing,
                           100 + theme::letter_spacing_for(title_text, -3));
    painter.setFont(title);
    painter.setPen(QColor(0xF8, 0xFA, 0xFC));
    painter.drawText(QRect(30, 185, 480, 50), Qt::AlignCenter, title_text);

    const QString subtitle_text = QCoreApplication::translate("SplashImage", "DESKTOP AGENT");
    QFont subtitle = splash_font(11, true);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing,
                              theme::letter_spacing_for(subtitle_text, 5.0));
    painter.setFont(subtitle);
    painter.setPen(QColor(0x81, 0x8C, 0xF8));
    painter.drawText(QRect(30, 235, 480, 30), Qt::AlignCenter, subtitle_text);

    // The bar is drawn once, half full; it never moves.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 15));
    painter.drawRoundedRect(QRectF(135, 290, 270, 2), 1, 1);
    QLinearGradient fill(135, 0, 405, 0);
    fill.setColorAt(0, QColor(0x81, 0x8C, 0xF8));
    fill.setColorAt(1, mint);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(135, 290, 135, 2), 1, 1);

    const QString footer_text = QCoreApplication::translate(
        "SplashImage", "Authenticating & establishing secure connection...");
    QFont footer = splash_font(8, false);
    footer.setLetterSpacing(QFont::PercentageSpacing,
                            100 + theme::letter_spacing_for(footer_text, 5));
    painter.setFont(footer);
    painter.setPen(QColor(255, 255, 255, 100));
    painter.drawText(QRect(30, 310, 480, 20), Qt::AlignCenter, footer_text);

    painter.end();
    return image;
}

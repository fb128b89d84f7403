#include "ui/gallery/card_grid.h"

#include "ui/gallery/modern_screenshot_card.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

namespace {

constexpr int card_width = 260;
constexpr int card_height = 210;
constexpr int shadow_padding = 32; // room for the blur around the card

} // namespace

CardGrid::CardGrid(QWidget* parent) : QWidget(parent) {}

const QImage& CardGrid::card_shadow()
{
    // The card's outline under Qt's own drop-shadow effect, rendered once.
    static const QImage shadow = [] {
        QGraphicsScene scene;
        QPainterPath outline;
        outline.addRoundedRect(0, 0, card_width, card_height, 8, 8);
        auto* item = scene.addPath(outline, Qt::NoPen, Qt::white);
        auto* effect = new QGraphicsDropShadowEffect();
        effect->setBlurRadius(15);
        effect->setOffset(0, 4);
        effect->setColor(QColor(0, 0, 0, 30));
        item->setGraphicsEffect(effect);
        const QRectF area(-shadow_padding, -shadow_padding, card_width + 2 * shadow_padding,
                          card_height + 2 * shadow_padding);
        scene.setSceneRect(area);
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        painter.end();
        return image;
    }();
    return shadow;
}

QPoint CardGrid::card_shadow_offset()
{
    return {-shadow_padding, -shadow_padding};
}

void CardGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& shadow = card_shadow();
    for (QObject* child : children()) {
        auto* card = qobject_cast<ModernScreenshotCard*>(child);
        if (!card || !card->isVisible()) {
            continue;
        }
        const QRect target(card->pos() + card_shadow_offset(), shadow.size());
        if (target.intersects(event->rect())) {
            painter.drawImage(target.topLeft(), shadow);
        }
    }
}

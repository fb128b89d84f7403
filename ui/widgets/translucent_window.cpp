#include "ui/widgets/translucent_window.h"

#include "platform/platform_probes.h"

#include <QEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace {

// Keeps the window's mask on the card's rounded outline as the card moves
// or resizes.
class CardMask final : public QObject {
public:
    CardMask(QWidget& window, QWidget& card, int radius)
        : QObject(&window), window_(&window), card_(&card), radius_(radius)
    {
        card.installEventFilter(this);
        update_mask();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == card_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                                 event->type() == QEvent::Show)) {
            update_mask();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void update_mask()
    {
        if (!window_ || !card_) {
            return;
        }
        QPainterPath outline;
        const QRect area(card_->mapTo(window_, QPoint(0, 0)), card_->size());
        outline.addRoundedRect(area, radius_, radius_);
        window_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> card_;
    int radius_;
};

} // namespace

void make_translucent_or_masked(QWidget& window, QWidget& card, int corner_radius)
{
    if (compositing_manager_running()) {
        window.setAttribute(Qt::WA_TranslucentBackground);
        return;
    }
    new CardMask(window, card, corner_radius);
}

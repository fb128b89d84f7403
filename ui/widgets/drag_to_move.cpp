#include "ui/widgets/drag_to_move.h"

#include <QMouseEvent>
#include <QWidget>

DragToMove::DragToMove(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

bool DragToMove::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            last_cursor_ = mouse->globalPos();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (last_cursor_ && (mouse->buttons() & Qt::LeftButton)) {
            window_->move(window_->pos() + mouse->globalPos() - *last_cursor_);
            last_cursor_ = mouse->globalPos();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            last_cursor_.reset();
        }
        break;
    default:
        break;
    }
    return false;
}

#include "ui/timer/search_focus_filter.h"

#include "ui/theme/theme.h"

#include <QEvent>
#include <QFrame>

namespace {

QString box_style(int border_px, QLatin1String border_colour)
{
    return QStringLiteral("QFrame { background-color: white; border: ") %
           QString::number(border_px) % QStringLiteral("px solid ") % border_colour %
           QStringLiteral("; border-radius: 6px; }");
}

} // namespace

SearchFocusFilter::SearchFocusFilter(QFrame* container, QObject* parent)
    : QObject(parent), container_(container)
{
}

QString SearchFocusFilter::idle_style()
{
    return box_style(1, theme::border);
}

QString SearchFocusFilter::focused_style()
{
    return box_style(2, theme::accent);
}

bool SearchFocusFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        container_->setStyleSheet(focused_style());
    } else if (event->type() == QEvent::FocusOut) {
        container_->setStyleSheet(idle_style());
    }
    return QObject::eventFilter(watched, event);
}

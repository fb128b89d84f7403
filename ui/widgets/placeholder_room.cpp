#include "ui/widgets/placeholder_room.h"

#include "ui/widgets/text_room.h"

#include <algorithm>
#include <QEvent>
#include <QLineEdit>

PlaceholderRoom::PlaceholderRoom(QLineEdit& edit) : QObject(&edit), edit_(edit)
{
    edit.installEventFilter(this);
    fit();
}

bool PlaceholderRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &edit_ &&
        (event->type() == QEvent::Polish || event->type() == QEvent::FontChange ||
         event->type() == QEvent::StyleChange)) {
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void PlaceholderRoom::fit()
{
    const QFontMetrics metrics = edit_.fontMetrics();
    // Qt draws the placeholder clear of the font's largest left bearing.
    const int needed =
        metrics.horizontalAdvance(edit_.placeholderText()) + std::max(0, -metrics.minLeftBearing());
    edit_.setMinimumWidth(edit_.width() - line_edit_text_room(edit_) + needed);
}

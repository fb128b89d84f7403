#pragma once

#include <QSize>

class QLineEdit;
class QWidget;

// Room for translated texts, which run longer than the English ones.

// How much more width and height the visible texts of `window` lack to show
// whole as it is laid out now (0 each where nothing is cut short): labels,
// buttons, check boxes, placeholders and the choices of editable combo boxes.
// Elided labels elide on purpose and are left out.
QSize text_shortfall(const QWidget& window);

// Fixes `window` at `size`, its size in English, grown by what its texts lack
// there (a longer translation): never smaller than `size`, never clipping a
// text it can show by growing. Call once the layout is complete.
void fix_size_to_fit(QWidget& window, QSize size);

// The width `edit` has for its text, by its style (padding, frame, margins).
int line_edit_text_room(const QLineEdit& edit);

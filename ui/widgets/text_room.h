#pragma once

#include <QSize>

class QComboBox;
class QLineEdit;
class QWidget;

// Room for translated texts, which run longer than the English ones.

// Fixes `window` at `size`, its size in English, or larger where its layout
// needs more to show every text whole (a longer translation): the window
// never clips a text, and is never smaller than `size`. Call once the layout
// is complete.
void fix_size_to_fit(QWidget& window, QSize size);

// Keeps `box` (editable) at least `english_width` wide, and as wide as its
// longest choice or placeholder needs to show whole in its field.
void keep_choices_whole(QComboBox& box, int english_width);

// Keeps `edit` at least as wide as its placeholder text (styled as it is
// now), so its layout never cuts the placeholder short.
void keep_placeholder_whole(QLineEdit& edit);

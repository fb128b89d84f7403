#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

// Walks a shown window under the pseudo translation (every translated text
// inside "[" … "·]") and returns its faults, one line each:
// - a visible text with letters outside the marker that is not one of `data`
//   (the user's or the server's own words): a text that never went through
//   the translation;
// - a label, button, check box, line edit's placeholder or elided label whose
//   text does not fit the room it has;
// - a visible widget that does not lie inside its parent (scrolled contents
//   excepted) or its window.
QStringList walk_problems(QWidget& window, const QStringList& data = {});

// The texts of `menu`'s actions that are not translated (as above).
QStringList unmarked_actions(const QMenu& menu, const QStringList& data = {});

// Whether `text` is translated or data only.
bool translated_or_data(const QString& text, const QStringList& data = {});

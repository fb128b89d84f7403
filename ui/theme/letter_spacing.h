#pragma once

#include <QChar>
#include <QStringView>

namespace theme {

// The letter spacing a text's design asks for, or none where the text's script
// does not take it: spacing pulls Arabic's joined letters apart, and Chinese
// characters carry their own spacing. Latin, Greek and Cyrillic keep it.
inline qreal letter_spacing_for(QStringView text, qreal spacing)
{
    for (const QChar c : text) {
        switch (c.script()) {
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Common:
        case QChar::Script_Inherited:
            continue;
        default:
            return 0;
        }
    }
    return spacing;
}

} // namespace theme

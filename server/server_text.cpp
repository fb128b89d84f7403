#include "server/server_text.h"

namespace server_text {

QString capped(const QString& text, int max_chars)
{
    if (text.size() <= max_chars) {
        return text;
    }
    int cut = max_chars;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) {
        --cut; // keep the pair whole: drop it rather than half of it
    }
    return text.left(cut) + QChar(0x2026);
}

QString one_line(const QString& text, int max_chars)
{
    QString line;
    // Stops once more than can be shown is collected: a huge text costs no
    // more than a short one.
    for (int i = 0; i < text.size() && line.size() <= max_chars; ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) { // line breaks and tabs too
            if (!line.isEmpty() && !line.endsWith(QLatin1Char(' '))) {
                line.append(QLatin1Char(' '));
            }
            continue;
        }
        if (c.category() == QChar::Other_Control) { // escapes, bells: gone
            continue;
        }
        line.append(c);
    }
    if (line.size() > max_chars) {
        return capped(line, max_chars);
    }
    while (line.endsWith(QLatin1Char(' '))) {
        line.chop(1);
    }
    return line;
}

} // namespace server_text

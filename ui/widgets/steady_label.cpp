#include "ui/widgets/steady_label.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetrics>

SteadyLabel::SteadyLabel(const QString& text, const QString& widest, QWidget* parent)
    : QLabel(text, parent), widest_(widest)
{
    setTextFormat(Qt::PlainText);
    fit();
}

void SteadyLabel::setText(const QString& text)
{
    if (text == QLabel::text()) {
        return;
    }
    QLabel::setText(text);
    // Only a text that no longer fits changes the size (and the layout).
    if (sizeHint().width() > width() || sizeHint().height() > height()) {
        fit();
    }
}

void SteadyLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fit();
    }
}

void SteadyLabel::fit()
{
    // Proportional fonts may give digits different widths: the template
    // uses the widest one everywhere.
    const QFontMetrics metrics(font());
    QChar widest_digit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) >
            metrics.horizontalAdvance(widest_digit)) {
            widest_digit = QLatin1Char(digit);
        }
    }
    QString sample = widest_;
    for (QChar& c : sample) {
        if (c.isDigit()) {
            c = widest_digit;
        }
    }
    const QString shown = text();
    QLabel::setText(sample);
    const QSize for_sample = sizeHint();
    QLabel::setText(shown);
    const QSize for_text = sizeHint();
    setFixedSize(std::max(for_sample.width(), for_text.width()),
                 std::max(for_sample.height(), for_text.height()));
}

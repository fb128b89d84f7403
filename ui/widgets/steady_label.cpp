#include "ui/widgets/steady_label.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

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
    const QString shape = shape_of(text);
    QLabel::setText(text);
    // Measuring a text lays it out; a clock changes its shape only a few
    // times an hour, its text every second.
    if (!fitting_shapes_.contains(shape)) {
        fit_shape(shape);
    }
}

void SteadyLabel::set_backdrop(const QColor& colour)
{
    backdrop_ = colour;
    apply_backdrop();
    update();
}

void SteadyLabel::apply_backdrop()
{
    // Only a fully opaque fill may stand in for the parent's painting.
    setAttribute(Qt::WA_OpaquePaintEvent, backdrop_.isValid() && backdrop_.alpha() == 255);
}

bool SteadyLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    // A style sheet with a transparent background clears the attribute
    // whenever it polishes the label.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        apply_backdrop();
    }
    return handled;
}

void SteadyLabel::paintEvent(QPaintEvent* event)
{
    if (backdrop_.isValid()) {
        QPainter painter(this);
        painter.fillRect(event->rect(), backdrop_);
    }
    QLabel::paintEvent(event);
}

void SteadyLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fit();
    }
}

QString SteadyLabel::shape_of(const QString& text) const
{
    QString shape = text;
    for (QChar& c : shape) {
        if (c.isDigit()) {
            c = widest_digit_;
        }
    }
    return shape;
}

void SteadyLabel::fit_shape(const QString& shape)
{
    const QString shown = text();
    QLabel::setText(shape);
    const QSize needed = sizeHint();
    QLabel::setText(shown);
    // Only a shape that does not fit changes the size (and the layout).
    if (needed.width() > width() || needed.height() > height()) {
        setFixedSize(std::max(needed.width(), width()), std::max(needed.height(), height()));
    }
    fitting_shapes_.insert(shape);
}

void SteadyLabel::fit()
{
    // Proportional fonts may give digits different widths: shapes use the
    // widest one everywhere.
    const QFontMetrics metrics(font());
    widest_digit_ = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) >
            metrics.horizontalAdvance(widest_digit_)) {
            widest_digit_ = QLatin1Char(digit);
        }
    }
    fitting_shapes_.clear();
    const QString shown = text();
    QLabel::setText(shape_of(widest_));
    setFixedSize(sizeHint());
    fitting_shapes_.insert(shape_of(widest_));
    QLabel::setText(shown);
    fit_shape(shape_of(shown));
}

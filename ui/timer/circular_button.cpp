#include "ui/timer/circular_button.h"

#include "ui/theme/theme.h"

#include <QColor>
#include <QFont>
#include <QPainter>

CircularButton::CircularButton(const QString& icon_text, const QString& color, QWidget* parent)
    : QPushButton(parent), icon_text(icon_text), color(color)
{
    setFixedSize(45, 45);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CircularButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    painter.drawEllipse(rect().adjusted(2, 2, -2, -2));

    QFont font(theme::symbol_font_family, 18, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, icon_text);
}

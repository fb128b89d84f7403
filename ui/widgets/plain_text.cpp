#include "ui/widgets/plain_text.h"

#include <QPainter>
#include <QStyle>

namespace plain_text {

QLabel* label(const QString& text, QWidget* parent)
{
    auto* result = new QLabel(parent);
    make_plain(result);
    result->setText(text);
    return result;
}

void make_plain(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setOpenExternalLinks(false);
}

QString tool_tip(const QString& text)
{
    if (text.isEmpty()) {
        return {};
    }
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<qt>") % escaped % QStringLiteral("</qt>");
}

} // namespace plain_text

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    plain_text::make_plain(this);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setText(text);
}

void ElidedLabel::setText(const QString& text)
{
    QLabel::setText(text);
    setToolTip(plain_text::tool_tip(text));
    setAccessibleName(text);
}

QString ElidedLabel::shown_text() const
{
    // One line: a line break from outside must not open a second one.
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, contentsRect().width()));
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis; the layout may give more, never less.
    const QSize full = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…")) * 2;
    return {std::min(full.width(), ellipsis + margins.left() + margins.right()), full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Horizontal placement follows the layout direction, so an Arabic name
    // lines up with the accent bar and buttons beside it.
    Qt::Alignment align = alignment();
    if (!(align & Qt::AlignHCenter)) {
        align &= ~Qt::AlignHorizontal_Mask;
        align |= Qt::AlignAbsolute |
                 (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(align), palette(), isEnabled(),
                          shown_text(), foregroundRole());
}

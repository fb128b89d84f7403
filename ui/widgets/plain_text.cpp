#include "ui/widgets/plain_text.h"

#include <algorithm>
#include <QPainter>
#include <QStyle>
#include <vector>

namespace {

constexpr char16_t first_strong_isolate = 0x2068;
constexpr char16_t pop_isolate = 0x2069;
constexpr char16_t pop_embedding = 0x202C;

bool is_line_break(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool is_control(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// LRE, RLE, LRO, RLO: closed by PDF.
bool opens_embedding(char16_t c)
{
    return c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E;
}

// LRI, RLI, FSI: closed by PDI.
bool opens_isolate(char16_t c)
{
    return c >= 0x2066 && c <= first_strong_isolate;
}

// Drops the openers `text` leaves open and the closers that close nothing, as
// the bidirectional algorithm pairs them: a PDI closes its isolate and any
// embedding opened inside it; a PDF closes only an embedding opened in the
// same isolate.
QString paired_only(const QString& text)
{
    std::vector<bool> drop(static_cast<size_t>(text.size()), false);
    struct Open {
        qsizetype at;
        bool isolate;
    };
    std::vector<Open> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (opens_embedding(c) || opens_isolate(c)) {
            open.push_back({i, opens_isolate(c)});
        } else if (c == pop_embedding) {
            if (!open.empty() && !open.back().isolate) {
                open.pop_back();
            } else {
                drop[static_cast<size_t>(i)] = true;
            }
        } else if (c == pop_isolate) {
            if (std::none_of(open.begin(), open.end(), [](const Open& o) { return o.isolate; })) {
                drop[static_cast<size_t>(i)] = true;
                continue;
            }
            for (; !open.back().isolate; open.pop_back()) {
                drop[static_cast<size_t>(open.back().at)] = true;
            }
            open.pop_back();
        }
    }
    if (open.empty() && std::find(drop.begin(), drop.end(), true) == drop.end()) {
        return text;
    }
    for (const Open& o : open) {
        drop[static_cast<size_t>(o.at)] = true;
    }
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!drop[static_cast<size_t>(i)]) {
            kept.append(text.at(i));
        }
    }
    return kept;
}

} // namespace

namespace plain_text {

QString shown(const QString& text, int limit, Lines lines)
{
    const QChar line_break = lines == Lines::many ? QChar(u'\n') : QChar(u' ');
    // One unit more than the limit tells whether the text goes on.
    const qsizetype wanted = std::min<qsizetype>(limit, text.size()) + 1;
    QString result;
    result.reserve(wanted);
    for (qsizetype i = 0; i < text.size() && result.size() < wanted; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            continue; // CR LF is one break
        }
        if (c == u'\t') {
            result.append(QLatin1Char(' '));
        } else if (is_line_break(c)) {
            result.append(line_break);
        } else if (!is_control(c)) {
            result.append(QChar(c));
        }
    }
    const bool cut = result.size() > limit;
    if (cut) {
        result.truncate(std::max(0, limit - 1));
        if (!result.isEmpty() && result.at(result.size() - 1).isHighSurrogate()) {
            result.chop(1);
        }
    }
    result = paired_only(result);
    if (cut) {
        result.append(QStringLiteral("…"));
    }
    return result;
}

QString isolated(const QString& text)
{
    return QChar(first_strong_isolate) + shown(text) + QChar(pop_isolate);
}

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

ElidedLabel* ElidedLabel::for_outside_text(const QString& text, QWidget* parent)
{
    auto* label = new ElidedLabel(QString(), parent);
    label->limit_ = plain_text::shown_limit;
    label->setText(text);
    return label;
}

void ElidedLabel::setText(const QString& text)
{
    const QString shown = plain_text::shown(text, limit_);
    QLabel::setText(shown);
    setToolTip(plain_text::tool_tip(shown));
    setAccessibleName(shown);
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

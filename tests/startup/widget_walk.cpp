#include "tests/startup/widget_walk.h"

#include "ui/widgets/plain_text.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// How every pseudo translation ends: its padding, then the bracket.
const QString marker_end = QStringLiteral("\u00B7]");

bool has_letter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// What a button shows: its mnemonic & dropped, && written as one &.
QString shown_button_text(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

QString describe(const QWidget& widget)
{
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty()) {
        name += QLatin1Char('#') + widget.objectName();
    }
    return name;
}

// Whether `widget` is the contents of a scroll area (it may lie beyond the view).
bool scrolled(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* w = widget.parentWidget(); w && w != &window; w = w->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
            area && area->viewport() == w) {
            return true;
        }
    }
    return false;
}

class Walk {
public:
    Walk(QWidget& window, const QStringList& data) : window_(window), data_(data) {}

    QStringList run()
    {
        check_text(window_, QStringLiteral("window title"), window_.windowTitle());
        const QList<QWidget*> widgets = window_.findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            if (widget->isWindow() || !widget->isVisibleTo(&window_)) {
                continue;
            }
            check_texts(*widget);
            check_room(*widget);
            check_place(*widget);
        }
        return problems_;
    }

private:
    void problem(const QWidget& widget, const QString& what)
    {
        problems_.append(describe(widget) + QStringLiteral(": ") + what);
    }

    void check_text(const QWidget& widget, const QString& kind, const QString& text)
    {
        if (!translated_or_data(text, data_)) {
            problem(widget, kind + QStringLiteral(" not translated: \"") + text + QLatin1Char('"'));
        }
    }

    void check_texts(const QWidget& widget)
    {
        // Tooltips are rich text (plain_text::tool_tip): their words count.
        check_text(widget, QStringLiteral("tooltip"),
                   QTextDocumentFragment::fromHtml(widget.toolTip()).toPlainText());
        check_text(widget, QStringLiteral("accessible name"), widget.accessibleName());
        check_text(widget, QStringLiteral("accessible description"),
                   widget.accessibleDescription());
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            const bool rich =
                label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            check_text(widget, QStringLiteral("text"),
                       rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                            : label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            check_text(widget, QStringLiteral("text"), button->text());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
            check_text(widget, QStringLiteral("placeholder"), edit->placeholderText());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                check_text(widget, QStringLiteral("item"), combo->itemText(i));
            }
        }
    }

    void check_room(QWidget& widget)
    {
        if (auto* elided = qobject_cast<ElidedLabel*>(&widget)) {
            // Outside text elides by design; a translated one must fit.
            if (elided->is_elided() && elided->text().contains(marker_end)) {
                problem(widget, QStringLiteral("elided: \"") + elided->text() + QLatin1Char('"'));
            }
            return;
        }
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            check_label(*label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            check_button(*button);
        } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
            check_line_edit(*edit);
        }
    }

    void check_label(QLabel& label)
    {
        if (!has_letter(label.text()) || !label.pixmap(Qt::ReturnByValue).isNull()) {
            return;
        }
        const QSize hint = label.sizeHint();
        if (label.wordWrap()) {
            if (label.heightForWidth(label.width()) > label.height()) {
                problem(label, QStringLiteral("%1 px high, needs %2 at its width %3: \"%4\"")
                                   .arg(label.height())
                                   .arg(label.heightForWidth(label.width()))
                                   .arg(label.width())
                                   .arg(label.text()));
            }
        } else if (hint.width() > label.width() || hint.height() > label.height()) {
            problem(label, QStringLiteral("%1x%2, needs %3x%4: \"%5\"")
                               .arg(label.width())
                               .arg(label.height())
                               .arg(hint.width())
                               .arg(hint.height())
                               .arg(label.text()));
        }
    }

    void check_button(QAbstractButton& button)
    {
        const QString text = shown_button_text(button.text());
        if (!has_letter(text)) {
            return;
        }
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(&button)) {
            contents = QStyle::SE_CheckBoxContents;
        } else if (qobject_cast<QRadioButton*>(&button)) {
            contents = QStyle::SE_RadioButtonContents;
        }
        const QRect room = button.style()->subElementRect(contents, &option, &button);
        const QFontMetrics metrics = button.fontMetrics();
        const int needed = metrics.horizontalAdvance(text) +
                           (button.icon().isNull() ? 0 : button.iconSize().width() + 4);
        if (needed > room.width() || metrics.height() > room.height()) {
            problem(button, QStringLiteral("room %1x%2, text needs %3x%4: \"%5\"")
                                .arg(room.width())
                                .arg(room.height())
                                .arg(needed)
                                .arg(metrics.height())
                                .arg(button.text()));
        }
    }

    void check_line_edit(QLineEdit& edit)
    {
        // A typed or stored value may scroll; the field's own words must fit.
        const QString text = edit.text().isEmpty() ? edit.placeholderText() : edit.text();
        if (!has_letter(text) || (!edit.text().isEmpty() && !text.contains(marker_end))) {
            return;
        }
        QStyleOptionFrame option;
        option.initFrom(&edit);
        option.rect = edit.rect();
        option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, &edit)
                                           : 0;
        const QRect room = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
        // The edit's margin of 2 px a side; a placeholder also keeps clear of
        // the font's largest left bearing.
        const QFontMetrics metrics = edit.fontMetrics();
        const int needed = metrics.horizontalAdvance(text) + 4 +
                           (edit.text().isEmpty() ? std::max(0, -metrics.minLeftBearing()) : 0);
        if (needed > room.width()) {
            problem(edit, QStringLiteral("room %1 px, text needs %2: \"%3\"")
                              .arg(room.width())
                              .arg(needed)
                              .arg(text));
        }
    }

    void check_place(const QWidget& widget)
    {
        if (scrolled(widget, window_)) {
            return;
        }
        const QRect in_window(widget.mapTo(&window_, QPoint(0, 0)), widget.size());
        if (!window_.rect().contains(in_window)) {
            problem(widget, QStringLiteral("at %1,%2 %3x%4, outside the %5x%6 window")
                                .arg(in_window.x())
                                .arg(in_window.y())
                                .arg(in_window.width())
                                .arg(in_window.height())
                                .arg(window_.width())
                                .arg(window_.height()));
            return;
        }
        const QWidget* parent = widget.parentWidget();
        if (parent && parent != &window_ && !parent->rect().contains(widget.geometry())) {
            problem(widget, QStringLiteral("at %1,%2 %3x%4, outside its %5x%6 %7")
                                .arg(widget.x())
                                .arg(widget.y())
                                .arg(widget.width())
                                .arg(widget.height())
                                .arg(parent->width())
                                .arg(parent->height())
                                .arg(describe(*parent)));
        }
    }

    QWidget& window_;
    const QStringList& data_;
    QStringList problems_;
};

} // namespace

bool translated_or_data(const QString& text, const QStringList& data)
{
    QString rest = text;
    QStringList longest_first = data;
    std::sort(longest_first.begin(), longest_first.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& item : std::as_const(longest_first)) {
        if (!item.isEmpty()) {
            rest.remove(item);
        }
    }
    // Translations hold arguments, and those may be translations again.
    static const QRegularExpression innermost(QStringLiteral("\\[[^\\[\\]]*\u00B7\\]"));
    for (QString before; before != rest;) {
        before = rest;
        rest.remove(innermost);
    }
    return !has_letter(rest);
}

QStringList walk_problems(QWidget& window, const QStringList& data)
{
    return Walk(window, data).run();
}

QStringList unmarked_actions(const QMenu& menu, const QStringList& data)
{
    QStringList unmarked;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator() && !translated_or_data(action->text(), data)) {
            unmarked.append(action->text());
        }
    }
    return unmarked;
}

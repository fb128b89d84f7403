#include "ui/widgets/text_room.h"

#include "ui/widgets/plain_text.h"

#include <algorithm>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

namespace {

constexpr int edit_margin = 2; // QLineEdit's own, on each side of its text

} // namespace

int line_edit_text_room(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * edit_margin;
}

namespace {

QSize label_shortfall(const QLabel& label)
{
    if (label.text().isEmpty() || !label.pixmap(Qt::ReturnByValue).isNull() ||
        qobject_cast<const ElidedLabel*>(&label)) {
        return {};
    }
    if (label.wordWrap()) {
        return {0, label.heightForWidth(label.width()) - label.height()};
    }
    const QSize hint = label.sizeHint();
    return {hint.width() - label.width(), hint.height() - label.height()};
}

QSize button_shortfall(const QAbstractButton& button)
{
    if (button.text().isEmpty()) {
        return {};
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    QString shown = button.text();
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)"))); // the mnemonic's mark
    const QFontMetrics metrics = button.fontMetrics();
    const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    return {metrics.horizontalAdvance(shown) + icon - room.width(),
            metrics.height() - room.height()};
}

// The width a combo box's own line edit has for its text: its edit field,
// by the box's style (the edit itself follows the box only once shown).
int combo_text_room(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.rect = box.rect();
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    return field.width() - 2 * edit_margin;
}

QSize line_edit_shortfall(const QLineEdit& edit)
{
    QStringList texts;
    const auto* box = qobject_cast<const QComboBox*>(edit.parentWidget());
    if (box) {
        for (int i = 0; i < box->count(); ++i) {
            texts.append(box->itemText(i)); // the choices are the agent's words
        }
    }
    if (edit.text().isEmpty()) {
        texts.append(edit.placeholderText());
    }
    int widest = 0;
    for (const QString& text : std::as_const(texts)) {
        widest = std::max(widest, edit.fontMetrics().horizontalAdvance(text));
    }
    const int room = box ? combo_text_room(*box) : line_edit_text_room(edit);
    return {widest == 0 ? 0 : widest - room, 0};
}

// Lays out `window` and every widget in it at once, shown or not yet (a
// hidden widget's layout otherwise waits for its first show).
void lay_out_now(QWidget& window)
{
    window.layout()->invalidate();
    window.layout()->activate();
    const QList<QWidget*> widgets = window.findChildren<QWidget*>(); // parents first
    for (QWidget* widget : widgets) {
        if (QLayout* layout = widget->layout(); layout && !widget->isWindow()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

} // namespace

QSize text_shortfall(const QWidget& window)
{
    QSize lack(0, 0);
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (widget->isWindow() || !widget->isVisibleTo(&window)) {
            continue;
        }
        QSize own;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            own = label_shortfall(*label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            own = button_shortfall(*button);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            own = line_edit_shortfall(*edit);
        }
        lack = lack.expandedTo(own);
    }
    return lack;
}

void fix_size_to_fit(QWidget& window, QSize size)
{
    window.setFixedSize(size);
    QLayout* layout = window.layout();
    if (!layout) {
        return;
    }
    window.ensurePolished(); // the style sheets' fonts and padding
    // A layout hands only part of the added room to the text that lacked it:
    // a few rounds give it the rest.
    constexpr int rounds = 6;
    QSize before(-1, -1);
    for (int round = 0; round < rounds; ++round) {
        lay_out_now(window);
        const QSize lack = text_shortfall(window).expandedTo(QSize(0, 0));
        if (lack.isNull() || lack == before) {
            return; // fitted, or no longer helped by more room
        }
        before = lack;
        window.setFixedSize(window.size() + lack);
    }
}

#include "ui/widgets/text_room.h"

#include <algorithm>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

void fix_size_to_fit(QWidget& window, QSize size)
{
    QSize fitted = size;
    if (QLayout* layout = window.layout()) {
        layout->activate();
        fitted.setWidth(std::max(size.width(), layout->minimumSize().width()));
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(fitted.width())
                                                       : layout->minimumSize().height();
        fitted.setHeight(std::max(size.height(), needed));
    }
    window.setFixedSize(fitted);
}

void keep_choices_whole(QComboBox& box, int english_width)
{
    box.ensurePolished(); // the style sheet's font and padding
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    constexpr int probe_width = 1000;
    option.rect = QRect(0, 0, probe_width, box.sizeHint().height());
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts.append(box.itemText(i));
    }
    if (const QLineEdit* edit = box.lineEdit()) {
        texts.append(edit->placeholderText());
    }
    int widest = 0;
    for (const QString& text : std::as_const(texts)) {
        widest = std::max(widest, box.fontMetrics().horizontalAdvance(text));
    }
    constexpr int edit_margin = 2; // the line edit's own, on each side of the text
    box.setMinimumWidth(
        std::max(english_width, widest + 2 * edit_margin + probe_width - field.width()));
}

void keep_placeholder_whole(QLineEdit& edit)
{
    edit.ensurePolished(); // the style sheet's font and padding
    QStyleOptionFrame option;
    option.initFrom(&edit);
    constexpr int probe_width = 1000;
    option.rect = QRect(0, 0, probe_width, edit.sizeHint().height());
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    constexpr int edit_margin = 2; // QLineEdit's own, on each side of the text
    const int overhead =
        probe_width - contents.width() + margins.left() + margins.right() + 2 * edit_margin;
    edit.setMinimumWidth(edit.fontMetrics().horizontalAdvance(edit.placeholderText()) + overhead);
}

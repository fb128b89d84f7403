#pragma once

#include <QLabel>
#include <QString>

// Text that comes from outside (server records, the store, window titles,
// error messages) is shown literally everywhere: a task named
// "<img src=/dev/zero>" must read as those characters, never load an image.
// Labels, tooltips and list items that carry such text go through here.
namespace plain_text {

// A label that shows `text` literally: no markup, no links.
QLabel* label(const QString& text, QWidget* parent = nullptr);

// Makes an existing label show its text literally.
void make_plain(QLabel* label);

// A tooltip that shows `text` literally. Qt renders a tooltip as rich text
// whenever it looks like markup, so the text is escaped inside a rich frame.
QString tool_tip(const QString& text);

} // namespace plain_text

// A one-line plain-text label that elides its text to the width it is given
// instead of widening its page. Its full text stays its text(), tooltip and
// accessible name. Right-to-left text is aligned like the label's
// decorations (by the widget's layout direction), not by its own direction.
class ElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Sets the full text, its tooltip and the accessible name.
    void setText(const QString& text);

    // The text as painted at the current width.
    QString shown_text() const;
    bool is_elided() const { return shown_text() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

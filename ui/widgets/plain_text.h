#pragma once

#include <limits>
#include <QLabel>
#include <QString>

// Text that comes from outside (server records, the store, window titles,
// error messages) is shown literally everywhere: a task named
// "<img src=/dev/zero>" must read as those characters, never load an image.
// Labels, tooltips and list items that carry such text go through here.
namespace plain_text {

// Longest outside text that is shown, in UTF-16 units. Longer text is cut
// (never inside a character) and ends in "…".
inline constexpr int shown_limit = 256;

// Whether line breaks of the text are kept (a message) or become spaces (a name).
enum class Lines { one, many };

// `text` fit to be shown: C0 and C1 controls removed (NUL included; line
// breaks and tabs become spaces, or line breaks with Lines::many), direction
// embeddings, overrides and isolates that the text does not close removed
// with the closers that close nothing, and at most `limit` units long.
// Reading stops once the limit is passed, so a huge text costs no more.
QString shown(const QString& text, int limit = shown_limit, Lines lines = Lines::one);

// shown(text) between FSI and PDI, to be placed next to other text: its
// direction cannot reorder that text, nor the other text its own.
QString isolated(const QString& text);

// A label that shows `text` literally: no markup, no links.
QLabel* label(const QString& text, QWidget* parent = nullptr);

// Makes an existing label show its text literally.
void make_plain(QLabel* label);

// A tooltip that shows `text` literally. Qt renders a tooltip as rich text
// whenever it looks like markup, so the text is escaped inside a rich frame.
QString tool_tip(const QString& text);

} // namespace plain_text

// A one-line plain-text label that elides its text to the width it is given
// instead of widening its page. Its text goes through plain_text::shown
// (capped only when made by for_outside_text) and then stays whole as its
// text(), tooltip and accessible name. Right-to-left text is aligned like the
// label's decorations (by the widget's layout direction), not by its own
// direction.
class ElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);
    // A label for names from outside: its texts are cut at plain_text::shown_limit.
    static ElidedLabel* for_outside_text(const QString& text = QString(),
                                         QWidget* parent = nullptr);

    // Sets the text as shown, its tooltip and the accessible name.
    void setText(const QString& text);

    // The text as painted at the current width.
    QString shown_text() const;
    bool is_elided() const { return shown_text() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int limit_ = std::numeric_limits<int>::max();
};

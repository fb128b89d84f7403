#pragma once

#include <QLabel>
#include <QString>

// A label for text that changes often but keeps its shape, like a running
// clock. Its size is fixed to fit `widest` (digits read as the font's widest
// digit), so a new text repaints the label without a relayout of the widgets
// around it. A text wider than that widens the label once.
class SteadyLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SteadyLabel)

public:
    SteadyLabel(const QString& text, const QString& widest, QWidget* parent = nullptr);

    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Fixes the size to the larger of `widest_` and the current text.
    void fit();

    QString widest_;
};

#pragma once

#include <QChar>
#include <QColor>
#include <QLabel>
#include <QSet>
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

    // Paints the label's rectangle in `colour` (opaque) before the text, so
    // that a new text repaints the label alone, not the widgets under it.
    // The colour must be what the parent shows there.
    void set_backdrop(const QColor& colour);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Fixes the size to the larger of `widest_` and the current text, both
    // in their shape.
    void fit();
    // `text` with each digit read as the font's widest digit.
    QString shape_of(const QString& text) const;
    // Fits the label to `shape` unless it fits already.
    void fit_shape(const QString& shape);
    // Marks the label opaque when its backdrop is.
    void apply_backdrop();

    QColor backdrop_;
    QString widest_;
    QChar widest_digit_ = QLatin1Char('0');
    // Shapes known to fit: a text of one of them is shown without measuring.
    QSet<QString> fitting_shapes_;
};

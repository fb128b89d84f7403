#pragma once

#include <QPushButton>
#include <QString>

// The header's round play/stop button: a filled circle with a white glyph.
// It has no separate look for hover, press or focus; only icon_text and color
// change it (whoever changes them calls update()).
class CircularButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CircularButton)

public:
    CircularButton(const QString& icon_text, const QString& color, QWidget* parent = nullptr);

    QString icon_text; // the glyph drawn in the middle
    QString color;     // fill: a colour name or #RRGGBB

protected:
    void paintEvent(QPaintEvent* event) override;
};

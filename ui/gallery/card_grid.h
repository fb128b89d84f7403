#pragma once

#include <QWidget>

// The widget that holds the gallery's card grid. It paints the cards' drop
// shadow (blur 15, 4 px down, black at alpha 30) from one image rendered
// once, under every card: a blur effect per card would cost more on each
// relayout and paint than everything else the grid does.
class CardGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardGrid)

public:
    explicit CardGrid(QWidget* parent = nullptr);

    // The shadow image and where it sits relative to a card's top-left corner.
    static const QImage& card_shadow();
    static QPoint card_shadow_offset();

protected:
    void paintEvent(QPaintEvent* event) override;
};

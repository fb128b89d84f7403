#pragma once

#include "ui/gallery/gallery_shot.h"

#include <optional>
#include <QFrame>

class QLabel;
class QPushButton;

// One card of the gallery grid: the cover-cropped image, the capture time and
// date, and the window title. A press of any mouse button opens the viewer.
// Its drop shadow is painted by the grid (CardGrid).
class ModernScreenshotCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModernScreenshotCard)

public:
    explicit ModernScreenshotCard(GalleryShot shot, QWidget* parent = nullptr);

    const GalleryShot& shot() const { return shot_; }

    QLabel* image_label = nullptr; // the image, or "No Image"
    QLabel* time_label = nullptr;  // "09:05 PM", or "--:--"
    QLabel* date_label = nullptr;  // "Jan 02", or empty
    QLabel* title_label = nullptr; // window title, truncated
    // Shown while the shot waits for its review moment.
    QLabel* review_label = nullptr;      // "sending in 45 s"
    QPushButton* withhold_btn = nullptr; // "Withhold"

    // Marks the card as waiting `seconds_left` more before it is sent;
    // absent: not waiting (the mark is hidden).
    void set_waiting(std::optional<qint64> seconds_left);

    // Style rules of the card and its parts; the gallery sets them on the
    // grid's container.
    static const QString& style_sheet();

    // The title as the card shows it: longer than 35 characters gives 32 and "...".
    static QString elide_title(const QString& title);

signals:
    // "Withhold" was pressed on this card's waiting shot.
    void withhold_requested(qint64 row_id);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void init_ui();

    GalleryShot shot_;
};

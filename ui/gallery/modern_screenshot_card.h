#pragma once

#include "ui/gallery/gallery_shot.h"

#include <QFrame>

class QLabel;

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

    // Style rules of the card and its parts; the gallery sets them on the
    // grid's container.
    static const QString& style_sheet();

    // The title as the card shows it: longer than 35 characters gives 32 and "...".
    static QString elide_title(const QString& title);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void init_ui();

    GalleryShot shot_;
};

#pragma once

#include "ui/gallery/gallery_shot.h"

#include <memory>
#include <QList>
#include <QWidget>

class ModernScreenshotCard;
class OdooAPI;
class OfflineDatabase;
class QGridLayout;
class QPushButton;
class QScrollArea;
class ScreenshotReview;
class ShotImageLoader;

// Page 2 of the main window: a grid of screenshot cards. Online it shows this
// user's screenshots still waiting for upload, oldest first, then the server's
// newest; offline, today's local screenshots. The list is fetched by
// load_screenshots_data; a resize while the page is shown moves the same
// cards to the cells of the new column count.
class ScreenshotsView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenshotsView)

public:
    ScreenshotsView(OdooAPI& api, OfflineDatabase& db, QWidget* parent = nullptr);
    ~ScreenshotsView() override;

    // The shots waiting for their review moment: their cards show the
    // seconds left and "Withhold", which withholds them there.
    void set_review(ScreenshotReview* review);
    // Brings the cards' review marks up to date.
    void show_review_marks();
    // Fetches the shots, keeps them in cached_screenshots and lays them out.
    void load_screenshots_data();
    // Rebuilds the grid from cached_screenshots; decodes no image.
    void layout_screenshots();
    // The shot's full image: its own bytes, or for a local row read from the
    // store only now (the gallery holds thumbnails only).
    QByteArray full_image(const GalleryShot& shot) const;

    // Columns that fit a grid area `width` wide with the grid's margins and
    // spacing; a width below 100 (not laid out yet) is read as 1100.
    static int column_count(int width);
    // The width the grid may use: the scroll area less room for its
    // vertical scroll bar, so a bar that appears never cuts a column.
    int grid_width() const;

    // Removes a local shot's row from the store; false (nothing done) for a
    // shot without a row id, i.e. one held only by the server.
    bool delete_from_store(const GalleryShot& shot);

    QList<GalleryShot> cached_screenshots; // the list laid out last
    QWidget* screenshots_container = nullptr;
    QGridLayout* screenshots_grid = nullptr;
    QPushButton* refresh_btn = nullptr; // "Refresh Gallery"
    // Fetches the full images of server shots for the viewer. The window
    // stops it with its other background threads, before the client goes.
    std::unique_ptr<ShotImageLoader> image_loader;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_page();
    QList<GalleryShot> fetch_shots();
    void show_empty_state();
    // Puts cards_ into the grid's cells for laid_out_columns_.
    void place_cards();

    OdooAPI& api_;
    OfflineDatabase& db_;
    ScreenshotReview* review_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QList<ModernScreenshotCard*> cards_; // the grid's cards, in cell order
    int laid_out_columns_ = 0;
};

#pragma once

#include "ui/gallery/gallery_shot.h"

#include <QList>
#include <QWidget>

class OdooAPI;
class OfflineDatabase;
class QGridLayout;
class QPushButton;

// Page 2 of the main window: a grid of screenshot cards. Online it shows this
// user's screenshots still waiting for upload, oldest first, then the server's
// newest; offline, today's local screenshots. The list is fetched by
// load_screenshots_data and re-laid out from the cache on every resize while
// the page is shown.
class ScreenshotsView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenshotsView)

public:
    ScreenshotsView(OdooAPI& api, OfflineDatabase& db, QWidget* parent = nullptr);

    // Fetches the shots, keeps them in cached_screenshots and lays them out.
    void load_screenshots_data();
    // Rebuilds the grid from cached_screenshots; decodes no image.
    void layout_screenshots();

    // Columns for a container width: max(1, width / 260), a width below 100 read as 1100.
    static int column_count(int container_width);

    // Removes a local shot's row from the store; false (nothing done) for a
    // shot without a row id, i.e. one held only by the server.
    bool delete_from_store(const GalleryShot& shot);

    QList<GalleryShot> cached_screenshots; // the list laid out last
    QWidget* screenshots_container = nullptr;
    QGridLayout* screenshots_grid = nullptr;
    QPushButton* refresh_btn = nullptr; // "Refresh Gallery"

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_page();
    QList<GalleryShot> fetch_shots();
    void show_empty_state();

    OdooAPI& api_;
    OfflineDatabase& db_;
};

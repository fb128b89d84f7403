// The review wait of new screenshots: the corner notice of the newest one,
// the user's "Withhold", and the hand-over to the sync worker when a shot's
// moment comes. Quitting leaves waiting shots held in the store; the next run
// sends them.
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "store/sync/fresh_screenshot.h"
#include "store/sync/sync_worker.h"
#include "ui/tracking/console.h"
#include "ui/window/review_notice.h"
#include "ui/window/time_tracking_main_window.h"

void TimeTrackingMainWindow::init_screenshot_review()
{
    review_ = std::make_unique<ScreenshotReview>(*db_);
    connect(review_.get(), &ScreenshotReview::changed, this, &TimeTrackingMainWindow::show_review);
    connect(review_.get(), &ScreenshotReview::due, this, &TimeTrackingMainWindow::send_reviewed);
}

void TimeTrackingMainWindow::show_review()
{
    const QList<ScreenshotReview::Shot>& waiting = review_->waiting();
    if (waiting.isEmpty()) {
        if (review_notice_) {
            review_notice_->hide();
        }
        return;
    }
    if (!review_notice_) {
        review_notice_ = new ReviewNotice(this);
        connect(review_notice_, &ReviewNotice::withhold_requested, this,
                &TimeTrackingMainWindow::withhold_screenshot);
    }
    const ScreenshotReview::Shot& newest = waiting.last();
    review_notice_->show_shot(newest.row_id, newest.image,
                              review_->seconds_left(newest.row_id).value_or(0));
}

void TimeTrackingMainWindow::withhold_screenshot(qint64 row_id)
{
    if (review_->withhold(row_id)) {
        console_line(QStringLiteral("Screenshot withheld (user)"));
    }
}

void TimeTrackingMainWindow::send_reviewed(const ScreenshotReview::Shot& shot)
{
    // Without the server now, or without the session's entry, the sync
    // passes send it: its hold is over.
    if (!sync_worker_ || !shot.server_entry_id || !api_->is_online.load() ||
        !db_->try_claim_upload(shot.row_id)) {
        return;
    }
    QMetaObject::invokeMethod(
        sync_worker_.get(),
        [worker = sync_worker_.get(),
         fresh = FreshScreenshot{shot.row_id, *shot.server_entry_id, shot.image, shot.metadata}] {
            worker->send_fresh(fresh);
        },
        Qt::QueuedConnection);
}

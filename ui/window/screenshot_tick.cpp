// The periodic screenshot of the main window: grab, metadata, queue first,
// then, when the server knows the session, the upload at once by the sync
// worker.
#include "core/agent_config.h"
#include "core/clock.h"
#include "core/screenshot_policy.h"
#include "server/location_lookup.h"
#include "server/odoo_api.h"
#include "store/capture/capture_worker.h"
#include "store/capture/screenshot_capture.h"
#include "store/capture/screenshot_metadata.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "ui/desktop/desktop_services.h"
#include "ui/presence/activity_monitor.h"
#include "ui/tracking/console.h"
#include "ui/widgets/box_queue.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/window/status_notices.h"
#include "ui/window/time_tracking_main_window.h"

#include <algorithm>
#include <exception>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <stdexcept>

namespace {

constexpr int screenshot_quality = 75;
constexpr qint64 idle_interval_active_seconds = 15; // fewer active seconds: an idle interval

// Why no picture may be taken of the desktop as it is now; None when one may.
// The desktop's own protection and the browsers' private windows hold
// whatever the server says.
ScreenshotPolicy::Withheld withheld_reason(DesktopServices& desktop, const ScreenshotPolicy& policy)
{
    if (desktop.foreground_window_protected()) {
        return ScreenshotPolicy::Withheld::Private;
    }
    try {
        const WindowDescription window = desktop.active_window();
        return policy.withheld_for(QString::fromStdString(window.title),
                                   QString::fromStdString(window.app));
    } catch (const std::exception&) {
        return ScreenshotPolicy::Withheld::None; // the tick's own probe reports it
    }
}

} // namespace

void TimeTrackingMainWindow::capture_screenshot()
{
    if (!is_tracking() || !agent_config::flag(config_, QStringLiteral("screenshots"), true)) {
        return;
    }
    if (screenshots_awaited_ > 0) {
        // One capture at a time; this interval goes with the next tick.
        console_line(QStringLiteral("Screenshot tick skipped: the previous capture is running"));
        return;
    }
    const qint64 delta = std::max<qint64>(0, active_seconds() - last_screenshot_active_seconds_);
    last_screenshot_active_seconds_ = active_seconds();
    const TickSession tick{local_entry_id(), entry_id(), delta};

    const ScreenshotPolicy policy = ScreenshotPolicy::from_config(config_);
    if (const auto reason = withheld_reason(desktop(), policy);
        reason != ScreenshotPolicy::Withheld::None) {
        queue_withheld_screenshot(reason, delta < idle_interval_active_seconds, delta);
        return;
    }

    // The grab, blur or resize and encoding run on the capture thread; the
    // window goes on meanwhile and the tick ends with the answer, for the
    // session it was fired for.
    const auto encode = [this, tick, policy](ScreenshotCapture::ScreenGrab grab, QRect area) {
        const bool started =
            capture_worker_->start({std::move(grab), area, screenshot_quality,
                                    ScreenshotCapture::default_max_size, policy.blur},
                                   [this, tick](std::optional<QByteArray> jpeg) {
                                       --screenshots_awaited_;
                                       finish_screenshot(tick, jpeg);
                                   });
        if (!started) {
            --screenshots_awaited_; // stopped for the quit
        }
    };
    ++screenshots_awaited_;
    // A desktop that answers late (the portal): its picture is encoded on the
    // capture thread too, or the tick takes nothing after the time-out.
    const bool later = desktop().grab_screen_later(this, [encode](QImage image, QString error) {
        encode(
            [image, error] {
                if (image.isNull()) {
                    throw std::runtime_error(error.toStdString());
                }
                return image;
            },
            {});
    });
    if (!later) {
        encode(desktop().screen_grab(), ScreenshotCapture::screen_area());
    }
}

void TimeTrackingMainWindow::await_screenshots()
{
    while (screenshots_awaited_ > 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void TimeTrackingMainWindow::finish_screenshot(const TickSession& tick,
                                               const std::optional<QByteArray>& jpeg)
{
    const bool idle_interval = tick.delta_active < idle_interval_active_seconds;
    const ScreenshotPolicy policy = ScreenshotPolicy::from_config(config_);
    if (!jpeg) {
        // Logged by the grabber; the counters stay for the next tick.
        if (desktop().screenshots_refused()) {
            tell_screenshots_unavailable();
        }
        return;
    }
    const ScreenshotCapture capture(desktop().window_probe());
    QJsonObject meta = capture.get_metadata();
    meta[QStringLiteral("captured_at")] = ScreenshotCapture::iso_timestamp(agent_clock::now());

    add_screenshot_activity(meta, idle_interval, tick.delta_active);
    // Location is opt-in: a missing key means off.
    if (agent_config::flag(config_, QStringLiteral("location"), false)) {
        // The service's answer is outside text: capped as a window's is.
        meta[QStringLiteral("location")] = ScreenshotMetadata::capped_text(api_->get_location());
    }
    try {
        meta[QStringLiteral("active_window")] =
            ScreenshotMetadata::window_entry(desktop().active_window());
        // Left out, not empty, where the desktop does not show its windows.
        // Set last: the list takes what room the other members leave.
        if (const auto open = desktop().open_windows()) {
            ScreenshotMetadata::set_open_windows(meta, *open);
        }
    } catch (const std::exception& e) {
        console_line(QStringLiteral("App tracking error: ") % QString::fromUtf8(e.what()));
    }

    // Under review: held in the store until its moment, then handed to the
    // worker (review_wait.cpp); the user may withhold it meanwhile.
    if (policy.review_seconds > 0) {
        try {
            review_->add(tick.local_entry_id, tick.entry_id, *jpeg, meta, api_->uid,
                         policy.review_seconds);
            status_notices_->report_write(std::nullopt);
        } catch (const std::exception& e) {
            qCCritical(agent_offline).noquote()
                << QStringLiteral("Failed to queue screenshot: ") + QString::fromUtf8(e.what());
            status_notices_->report_write(QString::fromUtf8(e.what()));
        }
        return;
    }

    // Queued first, so a failed upload or a process ending meanwhile loses nothing.
    // A row meant for the upload at once is claimed as it is inserted, so a
    // sync pass never sends it a second time.
    const bool upload_now = api_->is_online.load() && tick.entry_id.has_value() && sync_worker_;
    std::optional<qint64> row_id;
    try {
        row_id = upload_now
                     ? db_->add_screenshot_for_upload(tick.local_entry_id, *jpeg, meta, api_->uid)
                     : db_->add_screenshot(tick.local_entry_id, *jpeg, meta, api_->uid);
        status_notices_->report_write(std::nullopt);
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote()
            << QStringLiteral("Failed to queue screenshot: ") + QString::fromUtf8(e.what());
        status_notices_->report_write(QString::fromUtf8(e.what()));
        if (!upload_now) {
            return;
        }
        // Not kept here, but the server can still take it now.
    }
    if (!upload_now) {
        return;
    }
    // The worker sends it, so the window never waits on the server. Handed
    // over once this turn of the event loop is done: a stop that took this
    // final screenshot, and the start that follows it, reach the server first.
    QMetaObject::invokeMethod(
        sync_worker_.get(),
        [worker = sync_worker_.get(), shot = FreshScreenshot{row_id, *tick.entry_id, *jpeg, meta}] {
            worker->send_fresh(shot);
        },
        Qt::QueuedConnection);
}

void TimeTrackingMainWindow::add_screenshot_activity(QJsonObject& meta, bool idle_interval,
                                                     qint64 delta)
{
    if (agent_config::flag(config_, QStringLiteral("activity"), true) && activity_monitor_) {
        const QJsonObject counts = activity_monitor_->get_and_reset(); // reset in both cases
        if (idle_interval) {
            console_line(
                QStringLiteral("Forcing 0 activity metadata due to detected idle (%1s active)")
                    .arg(delta));
            meta[QStringLiteral("activity")] =
                QJsonObject{{QStringLiteral("keyboard"), 0}, {QStringLiteral("mouse"), 0}};
        } else {
            meta[QStringLiteral("activity")] = counts;
        }
    }
}

void TimeTrackingMainWindow::queue_withheld_screenshot(ScreenshotPolicy::Withheld reason,
                                                       bool idle_interval, qint64 delta)
{
    // The interval is covered without a picture: no grab, and nothing that
    // names a window. The sync worker delivers the record.
    const QString now = ScreenshotCapture::iso_timestamp(agent_clock::now());
    const QString why = ScreenshotPolicy::withheld_name(reason);
    QJsonObject meta{{QStringLiteral("timestamp"), now}, {QStringLiteral("captured_at"), now}};
    add_screenshot_activity(meta, idle_interval, delta);
    meta = ScreenshotPolicy::withheld_metadata(meta, reason);
    console_line(QStringLiteral("Screenshot withheld (%1)").arg(why));
    // As a picture would go: at once to the worker when the server knows the
    // session (also a session taken over from it, whose rows the passes
    // cannot place), else queued for the passes.
    const bool upload_now = api_->is_online.load() && entry_id().has_value() && sync_worker_;
    std::optional<qint64> row_id;
    try {
        row_id = upload_now ? db_->add_screenshot_for_upload(local_entry_id(), QByteArray(), meta,
                                                             api_->uid)
                            : db_->add_screenshot(local_entry_id(), QByteArray(), meta, api_->uid);
        status_notices_->report_write(std::nullopt);
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote()
            << QStringLiteral("Failed to queue screenshot: ") + QString::fromUtf8(e.what());
        status_notices_->report_write(QString::fromUtf8(e.what()));
    }
    if (upload_now) {
        QMetaObject::invokeMethod(
            sync_worker_.get(),
            [worker = sync_worker_.get(),
             shot = FreshScreenshot{row_id, *entry_id(), QByteArray(), meta}] {
                worker->send_fresh(shot);
            },
            Qt::QueuedConnection);
    }
}

void TimeTrackingMainWindow::tell_screenshots_unavailable()
{
    if (screenshots_unavailable_told_) {
        return;
    }
    screenshots_unavailable_told_ = true;
    console_line(QStringLiteral("Screenshots are not available on this desktop"));
    // After the tick: it may run inside a stop, which must not wait on a box.
    QTimer::singleShot(0, this, [this] {
        box_queue_->show([this] {
            ModernMessageBox::information(this, tr("Screenshots"),
                                          tr("Screenshots are not available on this desktop"));
        });
    });
}

// Sleep and session-lock handling of the main window: the 5-second sleep gap
// check, lock and unlock of the session, and bringing the window forward.
#include "ui/desktop/desktop_services.h"
#include "ui/desktop/session_lock_watcher.h"
#include "ui/tracking/console.h"
#include "ui/tracking/tracking_session.h"
#include "ui/window/time_tracking_main_window.h"

#include <exception>
#include <QTimer>

namespace {

constexpr int popup_delay_ms = 1000;

} // namespace

void TimeTrackingMainWindow::check_sleep_state()
{
    if (session_->check_sleep_gap()) {
        QTimer::singleShot(popup_delay_ms, this, &TimeTrackingMainWindow::show_popup_on_wake);
    }
}

void TimeTrackingMainWindow::show_popup_on_wake()
{
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void TimeTrackingMainWindow::register_session_notification()
{
    session_watcher_ = desktop().watch_session_lock(this);
    connect(session_watcher_, &SessionLockWatcher::locked, this,
            &TimeTrackingMainWindow::on_session_locked);
    connect(session_watcher_, &SessionLockWatcher::unlocked, this,
            &TimeTrackingMainWindow::on_session_unlocked);
    QString error;
    if (!session_watcher_->start(&error)) {
        console_line(QStringLiteral("Failed to register session notification: ") % error);
    }
}

void TimeTrackingMainWindow::on_session_locked()
{
    console_line(QStringLiteral("Session LOCKED - Stopping Timer"));
    session_->stop_for_lock();
}

void TimeTrackingMainWindow::on_session_unlocked()
{
    console_line(QStringLiteral("Session UNLOCKED - Showing Popup"));
    QTimer::singleShot(popup_delay_ms, this, &TimeTrackingMainWindow::show_popup_on_wake);
}

bool TimeTrackingMainWindow::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    if (desktop().is_session_end_message(eventType, message)) {
        // The logon session ends and the process with it, perhaps before Qt's
        // own quit runs: the session is stopped now.
        console_line(QStringLiteral("Logon session ending"));
        end_for_session_end();
        stop_background_threads();
    }
    try {
        if (session_watcher_) {
            session_watcher_->handle_native_event(eventType, message);
        }
    } catch (const std::exception&) {
        // An unreadable message is ignored; it is passed on all the same.
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}

// Sleep and session-lock handling of the main window: the 5-second sleep gap
// check, lock and unlock of the session, and bringing the window forward.
#include "core/clock.h"
#include "ui/desktop/desktop_services.h"
#include "ui/desktop/session_lock_watcher.h"
#include "ui/window/console.h"
#include "ui/window/time_tracking_main_window.h"

#include <exception>
#include <QTimer>

namespace {

constexpr double sleep_gap_seconds = 60.0; // a longer gap between checks is a sleep
constexpr int popup_delay_ms = 1000;

double wall_seconds()
{
    return static_cast<double>(agent_clock::now_utc().toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

void TimeTrackingMainWindow::check_sleep_state()
{
    const double now = wall_seconds();
    const double gap = now - last_alive_time;
    // A clock set back gives a negative gap: never a sleep.
    if (gap > sleep_gap_seconds) {
        console_line(QStringLiteral("Sleep detected! Gap: %1s").arg(gap, 0, 'f', 1));
        if (is_tracking) {
            console_line(QStringLiteral("Stopping tracking due to sleep..."));
            stop_tracking(true);
        }
        QTimer::singleShot(popup_delay_ms, this, &TimeTrackingMainWindow::show_popup_on_wake);
    }
    last_alive_time = now;
    flush_unwritten_rows();
    mark_alive();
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
    session_watcher = desktop().watch_session_lock(this);
    connect(session_watcher, &SessionLockWatcher::locked, this,
            &TimeTrackingMainWindow::on_session_locked);
    connect(session_watcher, &SessionLockWatcher::unlocked, this,
            &TimeTrackingMainWindow::on_session_unlocked);
    QString error;
    if (!session_watcher->start(&error)) {
        console_line(QStringLiteral("Failed to register session notification: ") % error);
    }
}

void TimeTrackingMainWindow::on_session_locked()
{
    console_line(QStringLiteral("Session LOCKED - Stopping Timer"));
    if (is_tracking) {
        stop_tracking(false);
    }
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
        on_quit();
        stop_background_threads();
    }
    try {
        if (session_watcher) {
            session_watcher->handle_native_event(eventType, message);
        }
    } catch (const std::exception&) {
        // An unreadable message is ignored; it is passed on all the same.
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}

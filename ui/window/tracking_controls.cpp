// The window's side of the tracking session: the controls that start and stop
// it, and the two time displays. The session itself lives in TrackingSession.
#include "core/agent_config.h"
#include "ui/timer/task_item.h"
#include "ui/tracking/console.h"
#include "ui/tracking/tracking_session.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/window/input_moment.h"
#include "ui/window/notice_bar.h"
#include "ui/window/status_notices.h"
#include "ui/window/time_tracking_main_window.h"
#include "ui/window/tray_status.h"

#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

constexpr int first_screenshot_delay_ms = 2000;

// Hours (as many digits as needed, at least two), minutes and seconds.
QString clock_text(qint64 seconds)
{
    const auto two = [](qint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return two(seconds / 3600) % QLatin1Char(':') % two(seconds / 60 % 60) % QLatin1Char(':') %
           two(seconds % 60);
}

} // namespace

void TimeTrackingMainWindow::connect_session()
{
    connect(session_.get(), &TrackingSession::state_changed, this,
            &TimeTrackingMainWindow::show_session_state);
    connect(session_.get(), &TrackingSession::final_screenshot_due, this,
            &TimeTrackingMainWindow::capture_screenshot);
    connect(session_.get(), &TrackingSession::today_loaded, this,
            &TimeTrackingMainWindow::update_today_display);
    connect(session_.get(), &TrackingSession::no_task_selected, this, [this] {
        ModernMessageBox::warning(this, tr("No Project"), tr("Please select a project first"));
    });
    connect(session_.get(), &TrackingSession::row_written, this,
            [this] { status_notices_->report_write(std::nullopt); });
    connect(session_.get(), &TrackingSession::row_refused, this,
            [this](const QString& error) { status_notices_->report_write(error); });
    connect(session_.get(), &TrackingSession::session_notice, this, [this](const QString& message) {
        session_notice_bar_->show_message(message);
        tray_status_->icon()->showMessage(tr("Time Tracking"), message);
    });
}

void TimeTrackingMainWindow::show_session_state(TrackingSession::State state,
                                                TrackingSession::State previous)
{
    using State = TrackingSession::State;
    switch (state) {
    case State::Starting:
        last_screenshot_active_seconds_ = 0;
        update_ui_tracking();
        start_screenshot_timer();
        QTimer::singleShot(first_screenshot_delay_ms, this,
                           &TimeTrackingMainWindow::capture_screenshot);
        break;
    case State::Running:
        if (previous == State::Stopped) { // adopted
            update_ui_tracking();
            start_screenshot_timer();
        }
        break;
    case State::Stopping:
        update_ui_not_tracking();
        screenshot_timer_->stop();
        break;
    case State::Stopped:
        if (previous == State::Starting) { // a start nothing would keep
            screenshot_timer_->stop();
            update_ui_not_tracking();
        }
        break;
    }
    show_tray_recording();
}

bool TimeTrackingMainWindow::is_tracking() const
{
    return session_->is_tracking();
}

std::optional<qint64> TimeTrackingMainWindow::entry_id() const
{
    return session_->entry_id();
}

std::optional<QString> TimeTrackingMainWindow::local_entry_id() const
{
    return session_->local_entry_id();
}

std::optional<QDateTime> TimeTrackingMainWindow::start_time() const
{
    return session_->start_time();
}

std::optional<QJsonObject> TimeTrackingMainWindow::current_project() const
{
    return session_->current_project();
}

qint64 TimeTrackingMainWindow::elapsed_seconds() const
{
    return session_->elapsed_seconds();
}

qint64 TimeTrackingMainWindow::today_seconds() const
{
    return session_->today_seconds();
}

qint64 TimeTrackingMainWindow::active_seconds() const
{
    return session_->active_seconds();
}

void TimeTrackingMainWindow::select_task(const QJsonObject& task)
{
    session_->select_task(task);
    project_label_->setText(task.value(QStringLiteral("name")).toString());
    const auto project = TaskItem::project_name(task);
    task_label_->setText(project ? *project : tr("No Project"));
}

void TimeTrackingMainWindow::start_task_tracking(const QJsonObject& task)
{
    // A click the desktop held while this window waited on the server is
    // dated when it was made, not when it is handled.
    const std::optional<QDateTime> clicked = input_moment_->take();
    session_->select_task(task);
    project_label_->setText(task.value(QStringLiteral("name")).toString());
    task_label_->setText(TaskItem::project_name(task).value_or(QString()));
    start_tracking(clicked);
}

void TimeTrackingMainWindow::toggle_tracking()
{
    const std::optional<QDateTime> clicked = input_moment_->take();
    if (is_tracking()) {
        session_->stop(true, clicked);
    } else {
        start_tracking(clicked);
    }
}

void TimeTrackingMainWindow::start_tracking(std::optional<QDateTime> started_at)
{
    // A session started now would outlive the quit's stop.
    if (quitting_) {
        return;
    }
    session_->start(started_at);
}

void TimeTrackingMainWindow::stop_tracking(bool capture_final_screenshot)
{
    session_->stop(capture_final_screenshot);
}

void TimeTrackingMainWindow::_apply_active_session(const QJsonObject& data)
{
    session_->adopt(data);
}

int TimeTrackingMainWindow::screenshot_period_ms() const
{
    return agent_config::screenshot_period_ms(config_.value(QStringLiteral("screenshot_interval")));
}

void TimeTrackingMainWindow::start_screenshot_timer()
{
    screenshot_timer_->start(screenshot_period_ms());
}

void TimeTrackingMainWindow::update_display()
{
    if (!is_tracking() || !start_time()) {
        return;
    }
    try {
        const qint64 elapsed = session_->refresh_elapsed();
        timer_display_->setText(clock_text(elapsed + session_->previous_task_seconds()));
        show_tray_recording();
        const qint64 total = today_seconds() + elapsed;
        today_label_->setText(
            tr("Worked Today: %1h %2m %3s").arg(total / 3600).arg(total / 60 % 60).arg(total % 60));
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error in update_display: ") % QString::fromUtf8(e.what()));
    }
}

void TimeTrackingMainWindow::update_today_display()
{
    try {
        const qint64 today = today_seconds();
        today_label_->setText(tr("Worked Today: %1h %2m").arg(today / 3600).arg(today / 60 % 60));

    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error in update_today_display: ") %
                     QString::fromUtf8(e.what()));
    }
}

qint64 TimeTrackingMainWindow::today_total_seconds() const
{
    return session_->today_total_seconds();
}

void TimeTrackingMainWindow::load_today_stats(bool from_cache_only)
{
    session_->load_today_stats(from_cache_only);
}

void TimeTrackingMainWindow::on_stats_loaded(qint64 seconds)
{
    session_->on_stats_loaded(seconds);
}

QString TimeTrackingMainWindow::last_alive_key()
{
    return TrackingSession::last_alive_key();
}

void TimeTrackingMainWindow::mark_alive()
{
    session_->mark_alive();
}

void TimeTrackingMainWindow::recover_unfinished_sessions()
{
    session_->recover_unfinished_sessions();
}

void TimeTrackingMainWindow::finish_recovery()
{
    session_->finish_recovery();
}

double TimeTrackingMainWindow::idle_limit_seconds() const
{
    return session_->idle_limit_seconds();
}

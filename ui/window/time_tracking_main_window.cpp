// Construction, timers, tray icon, closing and quitting of the main window.
#include "ui/window/time_tracking_main_window.h"

#include "core/agent_config.h"
#include "core/screenshot_policy.h"
#include "core/settings_keys.h"
#include "server/odoo_api.h"
#include "store/capture/capture_worker.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "ui/desktop/desktop_services.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/gallery/shot_image_loader.h"
#include "ui/presence/activity_monitor.h"
#include "ui/theme/theme.h"
#include "ui/tracking/console.h"
#include "ui/tracking/tracking_session.h"
#include "ui/widgets/box_queue.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/screen_fit.h"
#include "ui/window/data_loader.h"
#include "ui/window/input_moment.h"
#include "ui/window/notice_bar.h"
#include "ui/window/status_notices.h"
#include "ui/window/tray_status.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QSessionManager>
#include <QSettings>
#include <QTimer>
#include <thread>
#include <vector>

TimeTrackingMainWindow::TimeTrackingMainWindow(std::unique_ptr<OdooAPI> client,
                                               std::unique_ptr<OfflineDatabase> store,
                                               QWidget* parent)
    : QMainWindow(parent), api_(std::move(client)), db_(std::move(store))
{
    // A dropped server session is renewed by the background threads, never
    // while the window waits.
    api_->keep_sign_in_off_this_thread();
    session_ = std::make_unique<TrackingSession>(*api_, *db_, config_);
    box_queue_ = new BoxQueue(this);
    input_moment_ = new InputMoment(this);
    init_screenshot_review();

    // Registered at every start; a failure is the probe's to report. Runs from a
    // build tree (scripts/run) opt out: logon would start a build without its demo server.
    if (!qEnvironmentVariableIsSet("TIME_TRACKING_AGENT_NO_AUTOSTART")) {
        desktop().set_startup(true);
    }

    config_ = QJsonObject{{QStringLiteral("screenshots"), true},
                          {QStringLiteral("activity"), true},
                          {QStringLiteral("location"), true},
                          {QStringLiteral("screenshot_interval"), 5}};
    {
        QSettings stored(settings_keys::organisation, settings_keys::agent_config::group);
        if (stored.contains(settings_keys::agent_config::screenshot_interval)) {
            config_[QStringLiteral("screenshot_interval")] =
                agent_config::screenshot_minutes_in_use(
                    stored.value(settings_keys::agent_config::screenshot_interval).toLongLong());
        }
        // Like the interval: in force before the server's first answer.
        if (stored.contains(settings_keys::agent_config::idle_time_policy)) {
            config_[QStringLiteral("idle_time_policy")] =
                stored.value(settings_keys::agent_config::idle_time_policy).toString();
        }
        // The last idle limit the server sent: start-up recovery and the first
        // idle checks come before the loader's configuration.
        if (stored.contains(settings_keys::agent_config::idle_minutes)) {
            config_[QStringLiteral("idle_minutes")] =
                QJsonValue::fromVariant(stored.value(settings_keys::agent_config::idle_minutes));
        }
        // Without it the first screenshots after a restart with the server
        // away would go out unblurred and unfiltered.
        ScreenshotPolicy::read_back(config_, stored);
    }

    // Without global input state (Wayland) there is nothing to sample: the
    // screenshots then carry no keyboard and mouse counts.
    if (desktop().global_input()) {
        activity_monitor_ = std::make_unique<ActivityMonitor>();
        activity_monitor_->start();
    }

    sleep_check_timer_ = new QTimer(this);
    connect(sleep_check_timer_, &QTimer::timeout, this, &TimeTrackingMainWindow::check_sleep_state);
    sleep_check_timer_->start(5000);

    // Session lock/unlock notifications, registered before the window is shown.
    register_session_notification();

    setWindowTitle(tr("Time Tracking"));
    setMinimumSize(960, 600);
    resize(1000, 700);
    fit_on_screen(*this);

    init_ui();
    status_notices_ = new StatusNotices(*api_, *db_, *sync_state_label_, *signed_out_bar_,
                                        *write_failure_bar_, this);
    init_timers();
    init_tray();
    status_notices_->set_tray(tray_status_->icon());
    connect(status_notices_, &StatusNotices::sync_text_changed, tray_status_,
            &TrayStatus::show_sync_state);
    connect_session();
    // Before the worker's first pass, so the sessions of a run that ended
    // without stopping them are replayed with their stops.
    recover_unfinished_sessions();
    mark_alive();
    init_sync_worker();
    session_->set_sync_worker(sync_worker_.get());
    capture_worker_ = std::make_unique<CaptureWorker>(); // its thread starts at the first tick
    status_notices_->refresh();

    // First picture from local data only; the server is asked off this thread.
    load_tasks(true);
    load_today_stats(true);
    init_data_loader();

    // Threads end with the application, before the window goes away. The
    // emergency stop runs first, while the client still makes calls.
    if (QCoreApplication::instance() != nullptr) {
        // Sign-out and shutdown: Qt asks the application to save its data
        // before the session manager ends it.
        connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            manager.setRestartHint(QSessionManager::RestartNever);
            end_for_session_end();
        });
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            begin_quit();
            if (is_tracking()) {
                on_quit();
            }
            stop_background_threads();
        });
    }
}

TimeTrackingMainWindow::~TimeTrackingMainWindow()
{
    stop_background_threads();
    if (leave_threads_to_exit_) {
        // Kept reachable, never destroyed: a thread still inside a call goes on
        // using the client and the store until the process exits.
        struct LeftBehind {
            std::unique_ptr<SyncWorker> sync_worker;
            std::unique_ptr<ActivityMonitor> activity_monitor;
            std::unique_ptr<DataLoader> data_loader;
            std::unique_ptr<ShotImageLoader> image_loader;
            std::unique_ptr<OdooAPI> api;
            std::unique_ptr<OfflineDatabase> db;
        };
        static auto* left_behind = new std::vector<LeftBehind>;
        left_behind->push_back(
            {std::move(sync_worker_), std::move(activity_monitor_), std::move(data_loader_),
             screenshots_view_ ? std::move(screenshots_view_->image_loader) : nullptr,
             std::move(api_), std::move(db_)});
    }
}

void TimeTrackingMainWindow::init_timers()
{
    display_timer_ = new QTimer(this);
    connect(display_timer_, &QTimer::timeout, this, &TimeTrackingMainWindow::update_display);
    display_timer_->start(1000);

    // Started by every session start and every adoption, with the interval then in force.
    screenshot_timer_ = new QTimer(this);
    connect(screenshot_timer_, &QTimer::timeout, this, &TimeTrackingMainWindow::capture_screenshot);

    idle_timer_ = new QTimer(this);
    connect(idle_timer_, &QTimer::timeout, this, &TimeTrackingMainWindow::check_idle);
    idle_timer_->start(1000);

    sync_timer_ = new QTimer(this);
    connect(sync_timer_, &QTimer::timeout, this, [this] { load_tasks(false); });
    sync_timer_->start(60000);
}

void TimeTrackingMainWindow::init_tray()
{
    tray_status_ = new TrayStatus(*this);
    connect(tray_status_, &TrayStatus::quit_requested, this,
            &TimeTrackingMainWindow::quit_application);
    tray_status_->icon()->show();
}

void TimeTrackingMainWindow::show_tray_recording()
{
    std::optional<TrayStatus::Recording> recording;
    if (is_tracking()) {
        const std::optional<QJsonObject> task = current_project();
        recording = TrayStatus::Recording{
            task ? task->value(QStringLiteral("name")).toString() : QString(), elapsed_seconds()};
    }
    tray_status_->show_recording(recording);
}

void TimeTrackingMainWindow::init_sync_worker()
{
    sync_worker_ = std::make_unique<SyncWorker>(*api_, *db_);
    // Learnt on an earlier run against this server.
    server_keeps_times_ = SyncWorker::stored_module_answer(*db_, *api_);
    connect(sync_worker_.get(), &SyncWorker::sync_completed, this,
            &TimeTrackingMainWindow::on_sync_completed, Qt::QueuedConnection);
    status_notices_->watch(*sync_worker_);
    connect(sync_worker_.get(), &SyncWorker::watched_entry_gone, session_.get(),
            &TrackingSession::on_server_entry_gone, Qt::QueuedConnection);
    connect(
        sync_worker_.get(), &SyncWorker::module_learnt, this,
        [this](bool keeps) {
            server_keeps_times_ = keeps;
            if (!keeps) {
                session_notice_bar_->show_message(OfflineTimeLedger::not_kept_text());
            }
        },
        Qt::QueuedConnection);
    connect(
        sync_worker_.get(), &SyncWorker::offline_times_not_kept, this,
        [this](qint64 moved_seconds) {
            // Told how much once a session's time has moved, and again as it grows.
            if (moved_seconds > 0) {
                session_notice_bar_->show_message(OfflineTimeLedger::not_kept_text(),
                                                  OfflineTimeLedger::moved_text(moved_seconds));
            }
        },
        Qt::QueuedConnection);
    connect(
        sync_worker_.get(), &SyncWorker::store_file_lost, this,
        [this](const QString& reason) { status_notices_->report_write(reason); },
        Qt::QueuedConnection);
    sync_worker_->start();
}

void TimeTrackingMainWindow::init_data_loader()
{
    data_loader_ = std::make_unique<DataLoader>(*api_, *db_);
    // The loader has written the fresh list to the cache already.
    connect(
        data_loader_.get(), &DataLoader::tasks_loaded, this,
        [this](const QJsonArray&) { load_tasks(true); }, Qt::QueuedConnection);
    connect(data_loader_.get(), &DataLoader::stats_loaded, this,
            &TimeTrackingMainWindow::on_stats_loaded, Qt::QueuedConnection);
    connect(data_loader_.get(), &DataLoader::config_loaded, this,
            &TimeTrackingMainWindow::_apply_background_config, Qt::QueuedConnection);
    connect(data_loader_.get(), &DataLoader::active_session_loaded, this,
            &TimeTrackingMainWindow::_apply_active_session, Qt::QueuedConnection);
    // The running session is asked for only after the worker's first pass, so
    // replays of this machine's own sessions are over and not taken for it.
    data_loader_->set_before_active_session(
        [worker = sync_worker_.get(), loader = data_loader_.get()] {
            while (!worker->first_pass_done() && worker->isRunning() &&
                   !loader->isInterruptionRequested()) {
                worker->wait_first_pass(std::chrono::milliseconds(200));
            }
        });
    connect(data_loader_.get(), &QThread::finished, this, &TimeTrackingMainWindow::finish_recovery,
            Qt::QueuedConnection);
    data_loader_->start();
}

void TimeTrackingMainWindow::stop_presence_timers()
{
    idle_timer_->stop();
    sleep_check_timer_->stop();
}

void TimeTrackingMainWindow::tray_activated(QSystemTrayIcon::ActivationReason reason)
{
    tray_status_->activated(reason);
}

void TimeTrackingMainWindow::on_sync_completed(int entries, int screenshots)
{
    if (entries > 0 || screenshots > 0) {
        tray_status_->icon()->showMessage(
            tr("Sync Completed"),
            tr("Synced %1 entries and %2 screenshots").arg(entries).arg(screenshots),
            QSystemTrayIcon::Information, 2000);
    }
}

bool TimeTrackingMainWindow::confirm_quit_while_tracking()
{
    if (!is_tracking()) {
        return true;
    }
    if (!ModernMessageBox::question(this, tr("Confirm Quit"),
                                    tr("Tracking is active. Stop tracking and quit?"))) {

        return false;
    }
    stop_tracking(false);
    return true;
}

void TimeTrackingMainWindow::closeEvent(QCloseEvent* event)
{
    // Qt closes every window when the desktop session ends: no question then,
    // nobody is there to answer and the desktop would wait on it.
    if (session_ending_ || qApp->isSavingSession()) {
        end_for_session_end();
        event->accept();
        return;
    }
    // Closing is quitting: the window never hides into the tray.
    if (!confirm_quit_while_tracking()) {
        event->ignore();
        return;
    }
    event->accept();
    begin_quit();
    QCoreApplication::quit();
}

void TimeTrackingMainWindow::quit_application()
{
    if (confirm_quit_while_tracking()) {
        begin_quit();
        QCoreApplication::quit();
    }
}

void TimeTrackingMainWindow::end_for_session_end()
{
    if (session_ending_) {
        return;
    }
    session_ending_ = true;
    console_line(QStringLiteral("Desktop session ending: stopping tracking and quitting"));
    begin_quit();
    if (is_tracking()) {
        // The desktop gives an application a few seconds: past the wait the
        // call is ended and the stop row, written unsent, is delivered later.
        std::mutex mutex;
        std::condition_variable stopped_cv;
        bool stopped = false;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            if (!stopped_cv.wait_for(lock, session_end_stop_wait, [&] { return stopped; })) {
                api_->abort_calls();
            }
        });
        try {
            stop_tracking(false);
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Error on session end: ") % QString::fromUtf8(e.what()));
        }
        {
            const std::lock_guard lock(mutex);
            stopped = true;
        }
        stopped_cv.notify_one();
        watchdog.join();
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TimeTrackingMainWindow::begin_quit()
{
    quitting_ = true;
    box_queue_->clear();
}

void TimeTrackingMainWindow::on_quit()
{
    if (is_tracking()) {
        console_line(QStringLiteral("Emergency shutdown: Force stopping tracking..."));
        try {
            stop_tracking(false);
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Error on emergency quit: ") % QString::fromUtf8(e.what()));
        }
        return;
    }
    begin_quit();
    QCoreApplication::quit();
}

void TimeTrackingMainWindow::stop_background_threads()
{
    if (threads_stopped_) {
        return;
    }
    threads_stopped_ = true;
    if (sync_worker_) {
        sync_worker_->stop();
    }
    if (activity_monitor_) {
        activity_monitor_->stop();
    }
    if (data_loader_) {
        data_loader_->requestInterruption();
    }
    // A grab is local and short: its thread is not waited for long, and one
    // stuck in the display server is left to the process exit. The tick in
    // flight takes nothing.
    if (capture_worker_ && capture_worker_->busy()) {
        --screenshots_awaited_;
    }
    if (capture_worker_ && !capture_worker_->stop(QDeadlineTimer(abort_wait_.count()))) {
        console_line(QStringLiteral("Capture thread still busy at quit; leaving it to exit"));
    }

    // One deadline for all: each finishes its current step or call.
    const auto wait_all = [this](const QDeadlineTimer& deadline) {
        bool finished = true;
        if (sync_worker_) {
            finished = sync_worker_->wait(deadline) && finished;
        }
        if (activity_monitor_) {
            finished = activity_monitor_->wait(deadline) && finished;
        }
        if (data_loader_) {
            finished = data_loader_->wait(deadline) && finished;
        }
        if (screenshots_view_ && screenshots_view_->image_loader) {
            finished = screenshots_view_->image_loader->stop(deadline) && finished;
        }
        return finished;
    };
    if (wait_all(QDeadlineTimer(shutdown_wait_.count()))) {
        return;
    }
    // A call is stuck past the client's time-out: end it.
    if (api_) {
        api_->abort_calls();
    }
    if (!wait_all(QDeadlineTimer(abort_wait_.count()))) {
        // Destroying a running thread, or the client and store it uses, would
        // crash it; the process exit ends it instead (see the destructor).
        console_line(QStringLiteral("Background threads still busy at quit; leaving them to exit"));
        leave_threads_to_exit_ = true;
    }
}

const QSystemTrayIcon* TimeTrackingMainWindow::tray_icon() const
{
    return tray_status_->icon();
}

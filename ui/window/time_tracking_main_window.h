#pragma once

#include "core/screenshot_policy.h"
#include "platform/platform_probes.h" // presence: InputMonitor, CursorPosition
#include "ui/tracking/screenshot_review.h"
#include "ui/tracking/tracking_session.h"
#include "ui/widgets/plain_text.h"   // header labels: ElidedLabel
#include "ui/widgets/steady_label.h" // header clock labels

#include <chrono>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QSystemTrayIcon>
#include <utility>
#include <vector>

class ActivityMonitor;
class ReviewNotice;
class NoticeBar;
class StatusNotices;
class BoxQueue;
class InputMoment;
class CaptureWorker;
class CircularButton;
class DashboardView;
class DataLoader;
class OdooAPI;
class OfflineDatabase;
class QButtonGroup;
class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class ScreenshotsView;
class SearchFocusFilter;
class SessionLockWatcher;
class SyncWorker;
class TrayStatus;

// The agent's main window and, at the same time, its tracking controller: it
// owns the server client, the local store, every timer, the tray icon and the
// three background threads, and the TrackingSession that holds the tracking
// logic. Its tracking methods and fields are thin delegates to that session;
// the window shows what the session's signals tell.
//
// Its methods are split by concern over several source files:
// time_tracking_main_window.cpp (construction, timers, tray, closing and
// quitting), tracking_controls.cpp, window_shell.cpp, timer_page.cpp,
// background_loading.cpp, and the presence files (idle_check.cpp,
// sleep_lock.cpp, screenshot_tick.cpp).
//
// Its state is private; the accessors below keep the names the tracking
// controller is known by, and hand out the widgets a user operates.
class TimeTrackingMainWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimeTrackingMainWindow)

public:
    TimeTrackingMainWindow(std::unique_ptr<OdooAPI> api, std::unique_ptr<OfflineDatabase> db,
                           QWidget* parent = nullptr);
    // Stops the background threads first (see stop_background_threads).
    ~TimeTrackingMainWindow() override;

    // --- Lifecycle, timers and tray (time_tracking_main_window.cpp) ---

    // Emergency stop: ends a running session without a final screenshot,
    // otherwise asks the application to quit. Safe to call any number of times.
    void on_quit();
    // The tray menu's "Quit": asks first while a session runs.
    void quit_application();
    void tray_activated(QSystemTrayIcon::ActivationReason reason);
    // Balloon "Sync Completed" when the sync worker delivered anything.
    void on_sync_completed(int entries, int screenshots);
    // Drops the answer of a screenshot capture in flight and gives its thread
    // two seconds to end. Tells the sync worker, the activity monitor and the
    // data loader to stop and waits for them, together at most the shutdown
    // wait; then ends calls still in flight and waits two seconds more. A
    // thread still running after that is left to the process exit, with the
    // client and the store it uses. Runs once; later calls do nothing.
    void stop_background_threads();
    // The agent is quitting: no session starts any more, and boxes still
    // waiting are dropped. Runs at every quit path; later calls do nothing more.
    void begin_quit();
    bool quitting() const { return quitting_; }
    // The desktop session ends (sign-out, shutdown): a running session stops
    // without a box, its direct stop given at most session_end_stop_wait
    // (the stop row keeps it otherwise), and the agent quits as for SIGTERM.
    // Runs once; later calls do nothing.
    void end_for_session_end();
    static constexpr std::chrono::milliseconds session_end_stop_wait{2000};

    // --- Tracking session (tracking_controls.cpp) ---

    // The session the window shows.
    TrackingSession& tracking() { return *session_; }
    const TrackingSession& tracking() const { return *session_; }
    bool is_tracking() const;
    // Server entry of the running session.
    std::optional<qint64> entry_id() const;
    // Absent for an adopted session.
    std::optional<QString> local_entry_id() const;
    // Local wall clock.
    std::optional<QDateTime> start_time() const;
    // The task selected for tracking.
    std::optional<QJsonObject> current_project() const;
    // As of the last display refresh.
    qint64 elapsed_seconds() const;
    // Today's total without the session.
    qint64 today_seconds() const;
    qint64 active_seconds() const;

    void select_task(const QJsonObject& task);
    void start_task_tracking(const QJsonObject& task);
    void toggle_tracking();
    // `started_at`: when the user asked, if earlier than now (a click the
    // desktop held while the window waited).
    void start_tracking(std::optional<QDateTime> started_at = std::nullopt);
    void stop_tracking(bool capture_final_screenshot = true);
    // The 1-second refresh of the big timer and of the today label.
    void update_display();
    void update_today_display();
    // Today's worked seconds with the running session up to now.
    qint64 today_total_seconds() const;
    void load_today_stats(bool from_cache_only = false);
    void on_stats_loaded(qint64 seconds);
    // Adopts a session the server reports as running (data of the answer).
    void _apply_active_session(const QJsonObject& data);

    // --- Recovery at start-up (delegates, tracking_controls.cpp) ---

    // Key of the last moment the agent was known to run (Unix seconds, UTC)
    // in the store's key/value table.
    static QString last_alive_key();
    // Records now as that moment; the sleep check does so every 5 seconds.
    void mark_alive();
    // Construction step before the sync worker starts: sessions that ended
    // with the previous run get their stop row, dated at that run's last alive
    // moment, unless the gap was within the idle limit and the server knows
    // the session (then it may be adopted, see _apply_active_session).
    void recover_unfinished_sessions();
    // The loader's first pass has ended: a session left for adoption that
    // was not adopted is stopped at its last alive moment.
    void finish_recovery();

    // Idle limit in seconds (configuration `idle_minutes`, 5 when missing).
    double idle_limit_seconds() const;

    // --- Window shell (window_shell.cpp) ---

    void init_ui();
    QFrame* create_sidebar();
    QWidget* create_content_area();
    QFrame* create_header();
    void switch_view(int index);
    void show_profile_menu();
    void logout();
    void show_settings();
    void update_ui_tracking();
    void update_ui_not_tracking();

    // --- Timer page (timer_page.cpp) ---

    QWidget* create_timer_view();
    QWidget* create_dashboard_view();
    QWidget* create_screenshots_view();
    void load_tasks(bool from_cache_only = false);
    void on_project_clicked(QListWidgetItem* item);
    void filter_projects(const QString& text);

    // --- Background loading and configuration (background_loading.cpp) ---

    // Starts a data loader pass unless one is running.
    void trigger_background_sync();
    void _apply_background_config(const QJsonObject& data);

    // --- Presence: idle, sleep, lock and the screenshot tick (presence files) ---

    // Slot of idle_timer.
    void check_idle();
    // Slot of sleep_check_timer.
    void check_sleep_state();
    // Slot of screenshot_timer and of the one-off tick after a start; also the
    // final screenshot of a stop. Does nothing unless a session runs, nor
    // while the previous tick's picture is still awaited. The picture is
    // grabbed (or awaited from the desktop, the Wayland portal) and encoded
    // off the UI thread; the tick ends when it comes, the event loop running
    // meanwhile.
    void capture_screenshot();
    // Ticks whose picture has not come yet.
    int screenshots_awaited() const { return screenshots_awaited_; }
    // Tells the user, once per run, that the desktop refuses screenshots.
    void tell_screenshots_unavailable();
    // The screenshots waiting for their review moment, and the corner notice
    // of the newest (null until one waits).
    ScreenshotReview& screenshot_review() const { return *review_; }
    ReviewNotice* review_notice() const { return review_notice_; }
    // Withholds a waiting screenshot's image (the notice's and the gallery's
    // "Withhold"); its record is still delivered, without it.
    void withhold_screenshot(qint64 row_id);
    // Sets the tick's `activity` member (when the configuration has it on)
    // and resets the monitor's counters.
    void add_screenshot_activity(QJsonObject& meta, bool idle_interval, qint64 delta);
    // Queues, in place of a picture, a record without an image that says why
    // (`withheld`) and names no window; the entry's time is untouched.
    void queue_withheld_screenshot(ScreenshotPolicy::Withheld reason, bool idle_interval,
                                   qint64 delta);
    // Tells the user, once per run, that the desktop answers no idle time.
    void tell_idle_unavailable();

    // --- Presence, continued (idle_check.cpp, sleep_lock.cpp) ---

    // The activity test of check_idle: a key is down now, or the cursor moved
    // more than 3 px since the previous test; true on any failure.
    bool check_real_activity();
    // Seconds since the last input, from desktop().idle_seconds().
    double get_idle_duration();
    // Brings the window forward after an unlock or a sleep; starts nothing.
    void show_popup_on_wake();
    // Session lock (stops without a final screenshot) and unlock (brings the
    // window forward a second later).
    void on_session_locked();
    void on_session_unlocked();
    // Construction step: subscribes to session lock/unlock; prints when it cannot.
    void register_session_notification();

    // --- Collaborators and configuration ---

    // The server client and the local store; the background threads share them.
    OdooAPI& api() const { return *api_; }
    OfflineDatabase& db() const { return *db_; }
    // Agent configuration: screenshots, activity, location, screenshot_interval
    // (minutes) and, after the first merge, idle_minutes. Changed only by
    // _apply_background_config.
    const QJsonObject& config() const { return config_; }
    // active_seconds at the previous screenshot tick.
    qint64 last_screenshot_active_seconds() const { return last_screenshot_active_seconds_; }

    // --- Background threads, timers and tray ---

    // Absent without global input state (Wayland): nothing to sample.
    ActivityMonitor* activity_monitor() const { return activity_monitor_.get(); }
    SyncWorker& sync_worker() const { return *sync_worker_; }
    DataLoader& data_loader() const { return *data_loader_; }
    // Read-only: only the window starts and stops its timers.
    const QTimer* display_timer() const { return display_timer_; }
    const QTimer* screenshot_timer() const { return screenshot_timer_; }
    const QTimer* idle_timer() const { return idle_timer_; }
    const QTimer* sync_timer() const { return sync_timer_; }
    const QTimer* sleep_check_timer() const { return sleep_check_timer_; }
    const QSystemTrayIcon* tray_icon() const;
    // The tray icon's picture, tooltip, menu and activations.
    TrayStatus& tray_status() const { return *tray_status_; }

    // --- Shell widgets (window_shell.cpp) ---

    // The circular button with the user's initial, top of the sidebar.
    QPushButton* profile_btn() const { return profile_btn_; }
    // The three page buttons; button id = page index.
    QButtonGroup* nav_group() const { return nav_group_; }
    // The four sidebar buttons, top to bottom.
    const QList<QPushButton*>& nav_buttons() const { return nav_buttons_; }
    // The header bar, object name "HeaderFrame".
    QFrame* header_frame() const { return header_frame_; }
    // Header title and subtitle lines.
    ElidedLabel* project_label() const { return project_label_; }
    ElidedLabel* task_label() const { return task_label_; }
    // The big running timer and today's total under it.
    SteadyLabel* timer_display() const { return timer_display_; }
    SteadyLabel* today_label() const { return today_label_; }
    // Starts and stops tracking.
    CircularButton* toggle_btn() const { return toggle_btn_; }
    // The page stack: timer, dashboard, screenshots.
    QStackedWidget* stack() const { return stack_; }

    // --- Timer page widgets (timer_page.cpp) ---

    // The framed box around the search field, and the field.
    QFrame* search_container() const { return search_container_; }
    QLineEdit* search_input() const { return search_input_; }
    // Restyles search_container on focus of search_input.
    SearchFocusFilter* search_focus_watcher() const { return search_focus_watcher_; }
    // Project rows; row 0 is "All Tasks" once tasks are loaded.
    QListWidget* project_list() const { return project_list_; }
    // Title of the task pane.
    ElidedLabel* selected_project_label() const { return selected_project_label_; }
    // The task pane's scrolled widget and its layout holding the cards.
    QWidget* tasks_container() const { return tasks_container_; }
    QVBoxLayout* tasks_layout() const { return tasks_layout_; }
    // Project name → its tasks, in the order each project first appeared.
    const std::vector<std::pair<QString, QList<QJsonObject>>>& grouped_tasks() const
    {
        return grouped_tasks_;
    }

    // --- Seams for tests and benches ---

    // How long stop_background_threads waits for the threads before it ends
    // the calls still in flight (default: the client's longest time-out).
    void set_shutdown_wait(std::chrono::milliseconds wait) { shutdown_wait_ = wait; }
    // Stops the idle and sleep checks' timers, so the caller runs check_idle
    // and check_sleep_state itself; the idle dialog still restarts idle_timer.
    void stop_presence_timers();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Presence: hands session-change messages to session_watcher; always
    // passes the message on (sleep_lock.cpp).
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;

private:
    // The session's signals to what the window shows.
    void connect_session();
    void show_session_state(TrackingSession::State state, TrackingSession::State previous);

    void init_timers();
    void init_tray();
    // Tells the tray whether, and what, the session records.
    void show_tray_recording();
    void init_sync_worker();
    // review_wait.cpp: the notice follows the review; a shot whose moment
    // came goes to the sync worker at once.
    void init_screenshot_review();
    void show_review();
    void send_reviewed(const ScreenshotReview::Shot& shot);
    void init_data_loader();

    // Asks "Confirm Quit" while a session runs; true when quitting may go on
    // (the session then is stopped without a final screenshot).
    bool confirm_quit_while_tracking();

    // The session a screenshot tick was taken for, read when it fires: a
    // picture that comes later still belongs to it.
    struct TickSession {
        std::optional<QString> local_entry_id;
        std::optional<qint64> entry_id;
        qint64 delta_active = 0; // active seconds since the previous tick
    };
    // The tick once its picture came (absent: the grab failed): metadata,
    // queue, the hand-over to the sync worker.
    void finish_screenshot(const TickSession& tick, const std::optional<QByteArray>& jpeg);
    int screenshots_awaited_ = 0;
    // Runs the event loop until the ticks in flight have ended (the capture
    // thread's answer, or the portal's time-out), as a box would.
    void await_screenshots();
    // Grabs and encodes the ticks' pictures on its thread (started at the first tick).
    std::unique_ptr<CaptureWorker> capture_worker_;

    // The screenshot period in force, in milliseconds.
    int screenshot_period_ms() const;
    void start_screenshot_timer();
    // Adds a task's play/select wiring and the card to the task pane.
    void show_task_cards(const QList<QJsonObject>& tasks);
    // The task records of the cards in the task pane, in their order.
    QList<QJsonObject> shown_card_tasks() const;

    std::unique_ptr<OdooAPI> api_;
    std::unique_ptr<OfflineDatabase> db_;
    QJsonObject config_;
    qint64 last_screenshot_active_seconds_ = 0;

    std::unique_ptr<ActivityMonitor> activity_monitor_;
    std::unique_ptr<SyncWorker> sync_worker_;
    std::unique_ptr<DataLoader> data_loader_;
    std::unique_ptr<ScreenshotReview> review_;
    ReviewNotice* review_notice_ = nullptr;

    QTimer* display_timer_ = nullptr;
    QTimer* screenshot_timer_ = nullptr;
    QTimer* idle_timer_ = nullptr;
    QTimer* sync_timer_ = nullptr;
    QTimer* sleep_check_timer_ = nullptr;
    TrayStatus* tray_status_ = nullptr; // child of the window

    // The longest request time-out of the client: the screenshot upload.
    std::chrono::milliseconds shutdown_wait_{30000};
    // How long quitting then waits for threads whose calls were aborted.
    std::chrono::milliseconds abort_wait_{2000};

    // Shell widgets.
    QPushButton* profile_btn_ = nullptr;
    QButtonGroup* nav_group_ = nullptr;
    QList<QPushButton*> nav_buttons_;
    QFrame* header_frame_ = nullptr;
    ElidedLabel* project_label_ = nullptr;
    ElidedLabel* task_label_ = nullptr;
    SteadyLabel* timer_display_ = nullptr;
    SteadyLabel* today_label_ = nullptr;
    QLabel* sync_state_label_ = nullptr;      // under today's total: where the data stands
    NoticeBar* signed_out_bar_ = nullptr;     // the server ended the session: sign in again
    NoticeBar* write_failure_bar_ = nullptr;  // the store cannot keep the time
    NoticeBar* session_notice_bar_ = nullptr; // what became of a session behind the user's back
    CircularButton* toggle_btn_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    DashboardView* dashboard_view_ = nullptr;
    ScreenshotsView* screenshots_view_ = nullptr;

    // Timer page widgets.
    QFrame* search_container_ = nullptr;
    QLineEdit* search_input_ = nullptr;
    QListWidget* project_list_ = nullptr;
    QPushButton* sync_projects_btn_ = nullptr;
    ElidedLabel* selected_project_label_ = nullptr;
    QWidget* tasks_container_ = nullptr;
    QVBoxLayout* tasks_layout_ = nullptr;
    std::vector<std::pair<QString, QList<QJsonObject>>> grouped_tasks_;

    // The user was told once per run that screenshots, or the idle time, are
    // not available.
    bool screenshots_unavailable_told_ = false;
    bool idle_unavailable_told_ = false;
    // Whether the server keeps the end times sent with stops (as the store
    // learnt it); unknown until learnt. An idle stop's away time can be taken
    // off only where it does.
    std::optional<bool> server_keeps_times_;

    std::unique_ptr<TrackingSession> session_;

    // Presence.
    SessionLockWatcher* session_watcher_ = nullptr;        // child of the window
    InputMonitor activity_probe_;                          // the UI thread's own input probe
    std::optional<CursorPosition> last_activity_position_; // of the previous activity test

    StatusNotices* status_notices_ = nullptr;
    BoxQueue* box_queue_ = nullptr; // the boxes timers open, one at a time
    InputMoment* input_moment_ = nullptr; // when a queued click was made
    bool quitting_ = false;
    bool session_ending_ = false;
    SearchFocusFilter* search_focus_watcher_ = nullptr;

    bool threads_stopped_ = false;
    // A background thread outlived the wait: the destructor leaves it, the
    // client and the store to the process exit.
    bool leave_threads_to_exit_ = false;
};

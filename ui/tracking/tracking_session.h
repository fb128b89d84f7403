#pragma once

#include "core/clock.h"
#include "ui/tracking/clock_gap.h"

#include <optional>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <vector>

class OdooAPI;
class OfflineDatabase;
class SyncWorker;

// The tracking session of the agent, without any widget: selecting a task,
// starting and stopping online or offline, adopting the session the server
// runs, recovering the sessions of a previous run at start-up, the idle, sleep
// and lock stops, and today's worked total. The main window owns one and only
// shows what its signals tell.
//
// Its methods are split over tracking_session.cpp (start, stop, adoption,
// presence stops, the rows the store refused), session_recovery.cpp and
// today_total.cpp.
class TrackingSession final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrackingSession)

public:
    // Where the session stands. Starting and Running count as tracking.
    enum class State {
        // No session runs. The last session's figures stay until the next start.
        Stopped,
        // A start is under way: the local entry id and the start moment are
        // taken; the server's entry and the start row are being settled.
        Starting,
        // A session runs, started here or adopted from the server.
        Running,
        // A stop is under way: no longer tracking; the stop is being sent to
        // the server and its row written.
        Stopping,
    };
    Q_ENUM(State)

    // `config` is the window's agent configuration (read for the idle limit);
    // `api` and `db` outlive the session.
    TrackingSession(OdooAPI& api, OfflineDatabase& db, const QJsonObject& config,
                    QObject* parent = nullptr);
    ~TrackingSession() override;

    // The worker whose replays a live start lets finish first (none before it
    // exists).
    void set_sync_worker(SyncWorker* worker);

    // --- What the window and the tests read ---

    State state() const { return state_; }
    // Starting or Running.
    bool is_tracking() const { return state_ == State::Starting || state_ == State::Running; }
    // Server entry of the running session.
    std::optional<qint64> entry_id() const { return entry_id_; }
    // Absent for an adopted session.
    std::optional<QString> local_entry_id() const { return local_entry_id_; }
    // Local wall clock.
    std::optional<QDateTime> start_time() const { return start_time_; }
    // The task selected for tracking.
    std::optional<QJsonObject> current_project() const { return current_project_; }
    // As of the last refresh_elapsed.
    qint64 elapsed_seconds() const { return elapsed_seconds_; }
    // The task's earlier time today, read at the start.
    qint64 previous_task_seconds() const { return previous_task_seconds_; }
    // Today's total without the running session.
    qint64 today_seconds() const { return today_seconds_; }
    // Seconds of the session the idle check found active.
    qint64 active_seconds() const { return active_seconds_; }
    // Wall-clock seconds of the last sleep check.
    double last_alive_time() const { return last_alive_time_; }

    // --- Start, stop, adoption (tracking_session.cpp) ---

    void select_task(const QJsonObject& task);
    // Starts the selected task; a running session is stopped first. Without a
    // selected task only no_task_selected is emitted. `started_at` (not later
    // than now) dates the session earlier: it goes to the server as the
    // entry's `start_time` and onto the start row.
    void start(std::optional<QDateTime> started_at = std::nullopt);
    // Ends the running session; nothing without one. `capture_final_screenshot`
    // emits final_screenshot_due while the session still runs. The entry ends
    // at the earliest of now, `ended_at` and the last alive moment before a
    // gap (never before its start): sent as `end_time` and kept on the stop row.
    void stop(bool capture_final_screenshot, std::optional<QDateTime> ended_at = std::nullopt);
    // Adopts a session the server reports as running (data of the answer),
    // unless one runs here or the recovery rules forbid it.
    void adopt(const QJsonObject& data);
    // Works out elapsed_seconds now (never negative) and returns it.
    qint64 refresh_elapsed();

    // --- Presence stops (tracking_session.cpp) ---

    // One more active second of the running session.
    void count_active_second();
    // Stops the running session, with its final screenshot, when `idle_seconds`
    // is over the idle limit (the entry ending at `ended_at` when given, see
    // stop); true when it did.
    bool stop_if_idle(double idle_seconds, std::optional<QDateTime> ended_at = std::nullopt);
    // The 5-second sleep check: a gap over a minute since the previous check
    // is a sleep and stops the session. Then writes the rows the store refused
    // before, marks the agent alive and follows a day change of today's total
    // (follow_day_change). True when a sleep was seen.
    bool check_sleep_gap();
    // The session was locked: stops without a final screenshot.
    void stop_for_lock();
    // Idle limit in seconds (configuration `idle_minutes`, 5 minutes when missing).
    double idle_limit_seconds() const;
    // The agent was not alive between `last_alive` and now (a sleep, a stalled
    // event loop, a resumed process): the running session stops, ended at
    // `last_alive`, with its final screenshot.
    void stop_after_gap(const QDateTime& last_alive);

    // Writes the rows the store refused before, oldest first; stops at the
    // first one still refused.
    void flush_unwritten_rows();

    // The server no longer runs `server_entry` (`running`: the user's entry
    // that runs there instead, 0 for none). When it is the running session's,
    // the session stops here without sending a stop (that would end another
    // device's entry), and session_notice tells the user; neither entry is
    // adopted afterwards.
    void on_server_entry_gone(qint64 server_entry, qint64 running);
    // The English source; session_notice carries it translated.
    static inline const QString stopped_on_server_message = QStringLiteral(QT_TR_NOOP(
        "Tracking stopped: this task was stopped on the server, perhaps from another device"));

    // --- Recovery at start-up and adoption rules (session_recovery.cpp) ---

    // A previous run's session whose last alive moment is further back than
    // this ended then: a crash gap is not work.
    static constexpr double crash_gap_seconds = 30.0;
    // What the window says of a session the previous run left open, ended at `end`.
    static QString ended_with_previous_run_message(const QDateTime& end);

    // Key of the last moment the agent was known to run (Unix seconds, UTC)
    // in the store's key/value table.
    static QString last_alive_key();
    // Records now as that moment.
    void mark_alive();
    // Before the sync worker starts: sessions that ended with the previous run
    // get their stop row, dated at that run's last alive moment, unless the gap
    // was within crash_gap_seconds and the server knows the session (then it
    // may be adopted). The newest one stopped so is told by session_notice.
    void recover_unfinished_sessions();
    // The loader's first pass has ended: a session left for adoption that was
    // not adopted is stopped at its last alive moment.
    void finish_recovery();

    // --- Today's total (today_total.cpp) ---

    // Today's worked seconds with the running session up to now.
    qint64 today_total_seconds() const;
    // Reads today's total from the server, or from the store when offline or
    // `from_cache_only`; emits today_loaded.
    void load_today_stats(bool from_cache_only = false);
    // Takes a total the server reported (the loader's); emits today_loaded.
    void on_stats_loaded(qint64 seconds);
    // Past local midnight since today's total was taken: takes it again (as
    // load_today_stats) and returns true. Part of the 5-second sleep check.
    bool follow_day_change();

signals:
    // The session moved from `previous` to `state`.
    void state_changed(TrackingSession::State state, TrackingSession::State previous);
    // A stop wants its final screenshot; the session still runs.
    void final_screenshot_due();
    // Today's total (without the running session) was read afresh.
    void today_loaded(qint64 seconds);
    // A start was asked for without a selected task.
    void no_task_selected();
    // The store kept a row, or refused one with `error`.
    void row_written();
    void row_refused(const QString& error);
    // Something the user must be told about the session (shown in the window and the tray).
    void session_notice(const QString& message);

private:
    void set_state(State state);

    // A fresh local entry id; a second start in the same second gets a suffix.
    QString make_local_entry_id();
    // start_time as milliseconds since the epoch, worked out once per start:
    // converting a local time reads the time zone on every call.
    qint64 start_epoch_ms();
    // Asks the server for its running session after a failed start and takes
    // its entry, logging `line` with it.
    void recover_started_entry(const QString& line);
    // When the running session ends if stopped now: the earliest of now,
    // `ended_at` and a gap's last alive moment, never before its start.
    QDateTime session_end(const std::optional<QDateTime>& ended_at) const;
    // The live stop of entry `entry` ending at `end`; true when the server
    // took it. A stop refused because `end` lies before the entry's start
    // (the server started it late) is sent again at once without an end.
    bool send_live_stop(qint64 entry, int productivity, const QDateTime& end);

    // The stop row of a direct stop, written before it and held from the sync
    // worker (OfflineDatabase::add_entry_held); none when the store refused it
    // or older rows still wait to be written.
    std::optional<qint64> write_held_stop(const QJsonObject& data);
    // After the direct stop: marked synced when the server took it; released.
    void settle_held_stop(qint64 row, bool stopped_online);
    // Writes a start or stop row; a row the store refuses is kept and written
    // again (before any newer one) at the next row or sleep check, so a full
    // disk delays a session's rows but never drops them.
    bool record_entry(const QString& action, const QJsonObject& data, bool synced,
                      std::optional<qint64> server_entry);
    struct UnwrittenRow {
        QString action;
        std::optional<QString> local_entry_id;
        QJsonObject data;
        std::optional<qint64> user_id;
        bool synced = false;
        std::optional<qint64> server_entry;
        QDateTime written_at;
    };
    std::vector<UnwrittenRow> unwritten_rows_;
    // While the store refuses them, the rows not yet on the server are sent
    // from memory (in order; stops at the first that does not go), so a
    // read-only store never leaves an entry running. They stay kept, marked
    // synced, for the store (unwritten_rows.cpp).
    void deliver_unwritten_rows();
    bool deliver_unwritten_start(UnwrittenRow& row);
    bool deliver_unwritten_stop(UnwrittenRow& row, qint64 entry);

    // Whether the loader may adopt server entry `server_entry` (reported with
    // `data`); queues its stop instead when the previous run died long ago.
    bool may_adopt(qint64 server_entry, const QJsonObject& data);
    void write_recovered_stop(const std::optional<QString>& local_id,
                              std::optional<qint64> server_entry, const QDateTime& started,
                              const QDateTime& ended);

    // Seconds of the running session that a server total taken at `taken_at`
    // already contains (0 when the server does not know the session).
    qint64 running_session_seconds_on_server(const QDateTime& taken_at) const;
    // The part of the running session that the store's today total holds:
    // its start row counts as open until `now`.
    qint64 running_session_seconds_in_store(const QDateTime& now) const;
    // Takes a total from the server, without the running session.
    void set_today_from_server(qint64 seconds);

    OdooAPI& api_;
    OfflineDatabase& db_;
    const QJsonObject& config_;
    SyncWorker* sync_worker_ = nullptr;

    State state_ = State::Stopped;
    std::optional<qint64> entry_id_;
    std::optional<QString> local_entry_id_;
    std::optional<QDateTime> start_time_;
    std::optional<QJsonObject> current_project_;
    qint64 elapsed_seconds_ = 0;
    qint64 previous_task_seconds_ = 0;
    qint64 today_seconds_ = 0;
    qint64 active_seconds_ = 0;
    double last_alive_time_ = 0;
    // Set by stop_after_gap for the stop it makes: the session's end.
    std::optional<QDateTime> gap_end_;

    // The previous run's last alive moment, and whether it lies further back
    // than the idle limit (read once at recovery).
    std::optional<QDateTime> previous_alive_;
    bool previous_gap_long_ = false;
    // A session of the previous run, ended within the idle limit, that the
    // server still runs: adopted under its own local id, else stopped.
    struct ResumableSession {
        QString local_entry_id;
        qint64 server_entry = 0;
        QDateTime started;
    };
    std::optional<ResumableSession> resumable_;

    // Entries this machine saw taken away from it, and the ones that took
    // them: never adopted.
    QSet<qint64> not_adoptable_;

    qint64 last_local_id_second_ = -1;
    int local_id_suffix_ = 0;
    // When today_seconds came from the server: the moment it was taken.
    std::optional<QDateTime> server_total_taken_at_;
    // The local date today_seconds belongs to.
    QDate total_day_ = agent_clock::now().date();
    std::optional<std::pair<QDateTime, qint64>> start_epoch_; // start_time and its instant
    ClockGap clock_gap_;                                      // since the previous sleep check
};

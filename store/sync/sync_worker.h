#pragma once

#include "core/settings_keys.h"
#include "store/sync/fresh_screenshot.h"
#include "store/sync/offline_time_ledger.h"
#include "store/sync/session_entry_finder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QThread>

class OdooAPI;
class OfflineDatabase;
struct QueuedEntry;
struct QueuedScreenshot;

// Background thread that delivers what the store queued: replays pending
// start/stop rows, uploads pending screenshots, and marks them synced. Each
// pass starts with the connection probe, which keeps the client's is_online
// current for the whole agent; then it pauses (pause(), 5 seconds; stop()
// ends the pause at once).
//
// Its work is kept by job: the loop and its housekeeping (sync_worker.cpp),
// the entry replays (entry_replay.cpp), the search for the entry a start that
// got no answer may have made (start_binding.cpp) and the screenshot uploads
// (screenshot_upload.cpp).
//
// Fresh screenshots handed over by the tick (send_fresh) wake the pause and
// go out at once, between passes or right after a pass's probe, never
// behind a backlog batch; they do not change the pacing of the passes.
//
// A row the server refuses counts a retry; after OfflineDatabase::max_retries
// it is refused and pauses between attempts (see get_ready_entries). A stop
// the server refuses while it no longer runs that entry is delivered. A
// delivery that cannot be recorded as synced ends the pass at once.
class SyncWorker final : public QThread {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncWorker)

public:
    SyncWorker(OdooAPI& api, OfflineDatabase& db, QObject* parent = nullptr);
    ~SyncWorker() override;

    // Ends the loop after the pass under way; wakes the pause early.
    void stop();

    // One pass of the loop: the probe, then entries and screenshots when the
    // server is reachable, then sync_completed or sync_failed.
    void run_pass();
    // One batch of pending entry rows (10); the number delivered.
    int sync_entries();
    // One batch of pending screenshot rows (5); the number delivered.
    int sync_screenshots();
    // Takes a fresh screenshot for upload and wakes the worker; never waits on
    // the server. Thread-safe. A shot the worker cannot send (offline, the
    // server refused it) leaves its row queued for the passes.
    void send_fresh(FreshScreenshot shot);
    // Uploads the fresh screenshots handed over so far, oldest first; the
    // number the server took. The loop calls it; tests may call it directly.
    int send_fresh_screenshots();
    // Removes synced rows older than the retention setting; at most hourly.
    void purge_old_rows();

    // Held while entry rows are replayed: a live start taken meanwhile would
    // make the server close a replayed entry at the live moment. The caller
    // waits at most `wait`; an unowned lock then.
    std::unique_lock<std::timed_mutex> hold_replays(std::chrono::milliseconds wait);
    // For a live start holding `held` (from hold_replays): delivers one batch
    // of entry rows that can go now, so older sessions reach the server
    // before the live start closes their entries; gives up after about 5 s.
    // Returns the number delivered.
    int deliver_before_live_start(const std::unique_lock<std::timed_mutex>& held);
    // A start of session `local_entry_id` sent at `sent_at` (UTC) got no
    // answer; `timed_out`: it ran into the time-out, so the server may still
    // be handling it. Its row is then not sent again before the server is
    // asked for the entry, nor while the call may still be handled. Any thread.
    void start_went_unanswered(const QString& local_entry_id, const QDateTime& sent_at,
                               bool timed_out);
    // A call this slow ran into the client's time-out.
    static constexpr std::chrono::milliseconds slow_call{4500};

    // The server entry of the running session (none: no session). Each pass
    // that reaches the server asks whether it still runs there, and raises
    // watched_entry_gone when it does not. Any thread.
    void watch_entry(std::optional<qint64> server_entry);

    // Whether the first pass after start has ended (whatever its outcome).
    bool first_pass_done() const { return passes_done_.load() > 0; }
    // Waits until first_pass_done or `deadline`; true when it is done.
    bool wait_first_pass(std::chrono::milliseconds timeout);

    // Retention of synced rows: settings QuorvelClone/Store, key retention_days;
    // below 1 keeps every row.
    static int retention_days();
    static constexpr int default_retention_days = settings_keys::store::default_retention_days;

    OdooAPI& api;
    OfflineDatabase& db;
    std::atomic<bool> running{true};

    static inline const QString offline_times_not_kept_message =
        OfflineTimeLedger::not_kept_message;

    // The pause between passes, for every worker of the process: 5 s unless
    // a test shortens it (the product never sets it).
    static constexpr std::chrono::milliseconds default_pause{5000};
    static void set_pause(std::chrono::milliseconds pause);
    static std::chrono::milliseconds pause();

    // The store's key/value key under which whether `client`'s server and
    // database keep recorded times is kept (a bool; absent while unknown).
    static QString module_key(const OdooAPI& client);
    // The answer kept under module_key, as learnt on this or an earlier run;
    // nullopt while unknown or unreadable.
    static std::optional<bool> stored_module_answer(OfflineDatabase& store, const OdooAPI& client);

signals:
    void sync_completed(int entries, int screenshots);
    void sync_failed(const QString& error);
    // The server answered, holds our session, and a pass has rows to send:
    // they are being sent now. Once per pass at most; a pass with nothing to
    // send does not raise it.
    void delivery_started();
    // A pass of the loop ended, whatever its outcome.
    void pass_finished();
    // The first replayed start on this server and database told whether the
    // server keeps the recorded times sent with starts and stops (its entry
    // started within 2 s of the start_time sent).
    void module_learnt(bool keeps_recorded_times);
    // This server does not keep recorded times, and `moved_seconds` of the
    // sessions' time moved so far because their rows reached it late. Raised
    // at the first pass that finds the answer (learnt or kept from an earlier
    // run) and each time a session's stop adds to it.
    void offline_times_not_kept(qint64 moved_seconds);
    // The store's file is gone or another file took its place (deleted,
    // restored, replaced under the running agent): nothing written from now
    // on lasts. Raised once, with what happened.
    void store_file_lost(const QString& reason);
    // The watched entry no longer runs on the server (stopped in the web,
    // closed by another device's start, deleted); `running` is the user's
    // entry that runs there instead, 0 for none.
    void watched_entry_gone(qint64 server_entry, qint64 running);
    // Fresh screenshots were sent (`delivered` of them taken by the server).
    void fresh_screenshots_sent(int delivered);

protected:
    void run() override;

private:
    // What became of one pending row in a pass.
    enum class RowOutcome {
        Delivered, // the server confirmed it; marked synced
        Refused,   // no answer or no success; one more retry counted
        Skipped,   // left pending without a retry, or given up as an orphan stop
    };

    // Whether this server and database keep recorded times; unknown until
    // learnt (kept in the store's key/value table, per server and database).
    std::optional<bool> keeps_recorded_times();
    // Reads back where the server started `started_entry`, whose start was
    // sent with `sent` (server time), and records the answer.
    void learn_module(qint64 started_entry, const QString& sent, const QJsonObject& answer);
    std::optional<bool> keeps_recorded_times_;
    // What reaching such a server late did to the sessions' lengths.
    OfflineTimeLedger ledger_{db};
    bool not_kept_told_ = false; // offline_times_not_kept raised in this run
    // Raises offline_times_not_kept once a run when the server is known not to keep times.
    void tell_offline_times_once();
    // A replayed row of `entry` reached the server now: counted by the ledger.
    void count_lateness(const QueuedEntry& entry, const QJsonObject& record, bool is_start);

    // Raises store_file_lost when the store's file is no longer the one opened.
    void check_store_file();
    QDateTime store_born_;    // birth time of the store's file when first seen
    bool store_lost_ = false; // told already

    // Asks the server for the running entry when one is watched.
    void check_watched_entry();
    std::atomic<qint64> watched_entry_{0};

    // Raises delivery_started once per pass (deliveries before a live start
    // are not passes and do not call it).
    void tell_delivery();

    // Rows with a non-zero user id other than the signed-in uid.
    bool belongs_to_another_user(const std::optional<qint64>& row_user) const;
    // One batch with the replay gate held; a delivery that cannot be recorded
    // ends it (a sync pass) or is logged and passed (before a live start).
    int sync_entries_held(bool end_at_unrecorded);
    // `started_entry`: the server entry of the session's start just replayed,
    // for its stop when the start row could not record it.
    RowOutcome replay_entry(const QueuedEntry& entry, std::optional<qint64> started_entry);
    RowOutcome replay_stop(const QueuedEntry& entry, const QJsonObject& record,
                           std::optional<qint64> started_entry);
    // A queued start; one whose earlier copy went unanswered is first looked
    // for on the server, and not sent again while it may still be handled.
    RowOutcome replay_start(const QueuedEntry& entry, const QJsonObject& record);
    // A row's outcome applied: retries counted, deliveries counted.
    RowOutcome settle_entry(const QueuedEntry& entry, int& delivered,
                            std::optional<qint64> started_entry = std::nullopt);
    // Marks a row synced; a failure ends the pass (DeliveryNotRecorded).
    void record_entry_synced(qint64 row_id, std::optional<qint64> server_entry_id);
    void record_screenshot_synced(qint64 row_id, std::optional<qint64> server_shot_id);
    RowOutcome upload_screenshot_row(const QueuedScreenshot& shot);
    // One fresh screenshot's upload; true when the server took it.
    bool upload_fresh(const FreshScreenshot& shot);
    // The pause between passes; fresh screenshots handed over meanwhile are
    // sent as they come.
    void pause_sending_fresh();
    // The server entry of a screenshot's session: through its start row for a
    // local entry id, else the column read as a number; absent when unknown.
    std::optional<qint64> session_entry_id(const QueuedScreenshot& shot);

    std::mutex pause_mutex_;
    std::condition_variable pause_;
    std::timed_mutex replay_gate_;
    std::deque<FreshScreenshot> fresh_; // under pause_mutex_
    std::atomic<int> passes_done_{0};
    std::condition_variable first_pass_;
    std::optional<QDateTime> last_purge_;
    QSet<qint64> handled_in_batch_;       // rows replayed ahead of their place in the batch
    std::optional<qint64> started_entry_; // server entry of the start replayed last
    // Entry rows delivered whose synced mark the store refused, with the
    // server entry a start got; guarded by the replay gate.
    QHash<qint64, std::optional<qint64>> unrecorded_entries_;
    // Start rows whose last copy got no answer.
    struct UnansweredStart {
        QList<QDateTime> copies_sent; // when each copy went out (UTC), the first first
        // When the last copy ran into the time-out: the server may still be handling it.
        std::optional<std::chrono::steady_clock::time_point> timed_out_at;
    };
    static constexpr qsizetype max_copies_kept = 16;
    // The entry the server made for the session of start row `entry`, if it
    // made one that no other row holds: from the user's entries it lists (one
    // listing a pass), else from the running entry (active). `answered` turns
    // false when the server told neither. See SessionEntryFinder.
    std::optional<qint64> entry_of_session(const QueuedEntry& entry, const QJsonObject& record,
                                           const std::optional<UnansweredStart>& unanswered,
                                           bool& answered);
    // Where an entry for that session can have begun (see SessionWindow).
    SessionWindow session_window(const QueuedEntry& entry, const QJsonObject& record,
                                 const std::optional<UnansweredStart>& unanswered);
    // The running entry (active), when it can be the session's.
    std::optional<qint64> running_entry_in(const SessionWindow& window, bool& answered);
    // Whether a start row or a delivery in hand holds server entry `id`.
    bool entry_held(qint64 id);
    // The user's entries listed in this pass, from `since` on; a listing the
    // server did not give is not asked again in the pass.
    struct Listing {
        QDateTime since;
        std::optional<SessionEntryFinder> finder;
    };
    std::optional<Listing> listing_; // guarded by the replay gate
    // Rows up to this id were written before this run: their starts may have
    // gone out without this run knowing. Unknown: any may have.
    std::optional<qint64> last_row_of_earlier_runs_;
    bool written_before_this_run(qint64 row_id) const;
    // The moments the copies of a session's start went out, kept in the
    // store (key/value, per session key) until its row is delivered, so that
    // a later run still knows where their entries lie.
    static QString copies_key(const QString& key);
    QList<QDateTime> copies_kept(const QString& key);
    void keep_copy(const QString& key, const QDateTime& sent_at);
    void forget_copies(const QString& key);
    // By local entry id; guarded by unanswered_mutex_.
    QHash<QString, UnansweredStart> unanswered_starts_;
    // Sessions whose start went out in this pass (or this delivery before a
    // live start): guarded by the replay gate.
    QSet<QString> sent_in_pass_;
    std::mutex unanswered_mutex_;
    void forget_unanswered(const QString& key);
    // How long a timed-out start may still be handled by the server.
    static constexpr std::chrono::seconds start_handling_window{60};
    // Passes that refused a stop while its entry ran on.
    QHash<qint64, int> refused_stops_;
    static constexpr int stop_refusals_before_bare_stop = 3;
    int last_batch_rows_ = 0;
    bool delivery_told_ = false; // in this pass
    // While a live start waits for deliver_before_live_start: when to give up.
    std::optional<std::chrono::steady_clock::time_point> live_deadline_;
};

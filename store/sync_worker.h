#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <QString>
#include <QThread>

class OdooAPI;
class OfflineDatabase;
struct QueuedEntry;
struct QueuedScreenshot;

// Background thread that delivers what the store queued: replays pending
// start/stop rows, uploads pending screenshots, and marks them synced. Each
// pass starts with the connection probe, which keeps the client's is_online
// current for the whole agent; then it pauses 5 seconds (stop() ends the
// pause at once).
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

    OdooAPI& api;
    OfflineDatabase& db;
    std::atomic<bool> running{true};

    static constexpr int pause_ms = 5000;

signals:
    void sync_completed(int entries, int screenshots);
    void sync_failed(const QString& error);
    // The server answered and holds our session: rows are being sent now.
    void delivery_started();
    // A pass of the loop ended, whatever its outcome.
    void pass_finished();

protected:
    void run() override;

private:
    // What became of one pending row in a pass.
    enum class RowOutcome {
        Delivered, // the server confirmed it; marked synced
        Refused,   // no answer or no success; one more retry counted
        Skipped,   // left pending without a retry, or given up as an orphan stop
    };

    // Rows with a non-zero user id other than the signed-in uid.
    bool belongs_to_another_user(const std::optional<qint64>& row_user) const;
    RowOutcome replay_entry(const QueuedEntry& entry);
    RowOutcome upload_screenshot_row(const QueuedScreenshot& shot);
    // The server entry of a screenshot's session: through its start row for a
    // local entry id, else the column read as a number; absent when unknown.
    std::optional<qint64> session_entry_id(const QueuedScreenshot& shot);
    // The newest server screenshot of a server entry, asked for when an
    // upload answer carried no id.
    std::optional<qint64> fallback_screenshot_id(qint64 server_entry_id);

    std::mutex pause_mutex_;
    std::condition_variable pause_;
};

#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <QString>
#include <QThread>

class OdooAPI;
class OfflineDatabase;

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

protected:
    void run() override;

private:
    // The newest server screenshot of a server entry, asked for when an
    // upload answer carried no id.
    std::optional<qint64> fallback_screenshot_id(qint64 server_entry_id);

    std::mutex pause_mutex_;
    std::condition_variable pause_;
};

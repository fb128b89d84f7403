#pragma once

#include <functional>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <utility>

class OdooAPI;
class OfflineDatabase;

// Fetches off the UI thread what the main window shows or obeys: the user's
// tasks (also written to the task cache), today's worked total, the agent
// configuration and a session the server may already run. Each start() runs
// one pass; results arrive on the window through the four signals (queued).
class DataLoader final : public QThread {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataLoader)

public:
    DataLoader(OdooAPI& api, OfflineDatabase& db, QObject* parent = nullptr);
    ~DataLoader() override; // waits for a running pass

    // Cache key of a user's task list: "tasks_" followed by the user id.
    static QString task_cache_key(qint64 uid);

    // Runs on the loader's thread right before the running-session step. The
    // window waits there for the sync worker's first pass, so that a session
    // the worker is replaying is never taken for one the server runs.
    void set_before_active_session(std::function<void()> wait) { before_active_ = std::move(wait); }

signals:
    void tasks_loaded(const QJsonArray& tasks);
    void stats_loaded(qint64 seconds);
    void config_loaded(const QJsonObject& config);
    void active_session_loaded(const QJsonObject& session);

protected:
    // One pass: tasks, today's total, configuration, running session. Each step
    // runs only while the client is online and an error in one does not stop
    // the next. A stop request (requestInterruption) skips the steps left.
    void run() override;

private:
    void load_tasks_step();
    void load_stats_step();
    void load_config_step();
    void load_active_session_step();

    OdooAPI& api_;
    OfflineDatabase& db_;
    std::function<void()> before_active_;
};

#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QMap>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(agent_api)

// Today's time of one task as the server reports it.
struct ServerTaskStat {
    QString name;
    qint64 duration = 0; // whole seconds
    int first_seen = 0;  // position of the task's first entry in the server's answer
};

// The agent's one client of the Odoo server: the HTTP session, sign-in, the
// request envelopes and the time-tracking operations.
//
// Thread-safety: after authenticate() the object is shared by the UI thread,
// the sync worker and the data loader. Every operation may run concurrently;
// uid and session_id are written only by authenticate(), before sharing.
// No operation throws: failures become the neutral result.
class OdooAPI final {
public:
    OdooAPI(QString server_url, QString username, QString password,
            QString database = QStringLiteral("odoo"));
    ~OdooAPI();
    OdooAPI(const OdooAPI&) = delete;
    OdooAPI& operator=(const OdooAPI&) = delete;

    // Probes the server outside the session and updates is_online.
    bool check_connection();
    // Signs in; true when a server session is held afterwards.
    bool authenticate();
    // Ends calls in flight and their retry pauses at once; every later call
    // fails without waiting. For quitting: no thread is then left waiting on
    // the network.
    void abort_calls();

    // Short envelope POST to `endpoint`; the `result` member, or nullopt
    // (also for a null result). Sends nothing while offline.
    std::optional<QJsonValue> call_api(const QString& endpoint,
                                       const std::optional<QJsonObject>& data = std::nullopt,
                                       int timeout = 5);

    // Model queries (call_kw search_read); neutral results when offline or without uid.
    QJsonArray get_user_tasks();
    qint64 get_today_stats();
    QMap<qint64, ServerTaskStat> get_today_tasks_stats();
    QJsonArray get_recent_screenshots_server(int limit = 20);

    // Time-tracking endpoints.
    std::optional<QJsonObject> get_active_session();
    // `start_time` / `end_time` (server time text) are sent only by the replay
    // of queued offline events; live starts and stops leave them out.
    // `local_entry_id` goes with every start of a session, live or replayed,
    // so that a server which knows it answers a repeat with the entry it
    // already made instead of opening a second one.
    std::optional<QJsonObject>
    start_tracking(std::optional<qint64> task_id = std::nullopt,
                   std::optional<qint64> project_id = std::nullopt,
                   const std::optional<QString>& start_time = std::nullopt,
                   const std::optional<QString>& local_entry_id = std::nullopt);
    std::optional<QJsonObject> stop_tracking(qint64 entry_id, int productivity = 0,
                                             const std::optional<QString>& end_time = std::nullopt);
    std::optional<QJsonObject> get_config();
    // Sends `image_sha256`, the SHA-256 (hex) of the decoded JPEG bytes, so that
    // a server which knows it answers a repeated upload with the screenshot it
    // already has.
    std::optional<QJsonObject>
    upload_screenshot(qint64 entry_id, const QString& image_data,
                      const std::optional<QJsonObject>& metadata = std::nullopt);

    // The UTC cutoff ("%Y-%m-%d %H:%M:%S") of "today": local midnight of the
    // current local date, converted with the offset in force at midnight.
    static QString today_cutoff_utc();

    const QString server_url; // trailing "/" removed
    const QString username;
    const QString password;
    const QString database;

    std::optional<QString> session_id;
    std::optional<qint64> uid;
    std::atomic<bool> is_online{false};

private:
    class Session;
    std::unique_ptr<Session> session_;
};

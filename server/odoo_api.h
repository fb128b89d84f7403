#pragma once

#include "server/proxy_choice.h"

#include <atomic>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QDateTime>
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

// Why a sign-in did not succeed, so that the user is sent after the right problem.
enum class SignInFailure {
    None,                 // signed in
    Unreachable,          // no connection, or a time-out
    CertificateUntrusted, // TLS verification refused the server's certificate
    OutdatedTls,          // the server offers only TLS versions too old to accept
    ProxyRefused,         // the proxy answered 407: it wants a user name and password
    DatabaseNotFound,     // the server has no database of that name
    WrongCredentials,     // Odoo's AccessDenied
    TwoFactorRequired,    // the server answered uid null: the account needs a second factor
    Other,                // any other answer; `detail` says which
};

struct SignInResult {
    SignInFailure failure = SignInFailure::Other;
    // The technical cause for the log: curl's text, or the server's error
    // name and message (capped; one line when it came from the server).
    QString detail;
    std::optional<qint64> uid;         // on success
    std::optional<QString> session_id; // on success
    bool no_answer = false;            // sending or parsing failed: nothing readable came back
    bool ok() const { return failure == SignInFailure::None; }
};

// Where the client's server session stands.
enum class SessionState {
    SignedIn,      // a session is held, as far as the client knows
    Expired,       // the server dropped it (or none exists yet): the next call off the
                   // UI thread signs in again
    NeedsPassword, // signed out by the server, with no password that signs in again
    WrongUser,     // signing in again answered for another user; that session was dropped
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
    // Every request takes the route of `proxy`.
    OdooAPI(QString server_url, QString username, QString password,
            QString database = QStringLiteral("odoo"),
            const ProxyChoice& proxy = ProxyChoice::stored());
    ~OdooAPI();
    OdooAPI(const OdooAPI&) = delete;
    OdooAPI& operator=(const OdooAPI&) = delete;

    // Probes the server outside the session and updates is_online.
    bool check_connection();
    // Signs in; true when a server session is held afterwards.
    bool authenticate();
    // authenticate() with the reason of a failure.
    SignInResult sign_in();
    // A client that has not reached the server: it acts for `known_uid` and
    // signs in (with the password it holds) once the server answers. Call
    // before sharing the client.
    void start_offline(qint64 known_uid);

    // --- Re-sign-in when the server drops the session ---
    // A call answered with Odoo's session-expired error was refused before
    // the server did anything; the client then signs in again once per burst
    // of such failures and repeats the call once. The new session must be of
    // the same uid, or it is dropped (WrongUser).

    // "Remember me" was on: the password held may sign in again. Before sharing.
    void allow_sign_in_again(bool allowed);
    // Calls from this thread (the UI thread) never sign in: they fail, and the
    // next call from another thread signs in. Before sharing.
    void keep_sign_in_off_this_thread();
    // The password the user typed when asked; the next renewal signs in with it.
    void sign_in_again_with(const QString& password);
    // Signs in now when the session is Expired (not on the UI thread); true
    // when a session is held afterwards. For the sync worker's pass.
    bool renew_session_if_expired();
    SessionState session_state() const;
    // Why the last renewal failed (None after a success).
    SignInFailure last_renewal_failure() const;
    // Ends calls in flight and their retry pauses at once; every later call
    // fails without waiting. For quitting: no thread is then left waiting on
    // the network.
    void abort_calls();

    // Model queries (call_kw search_read); neutral results when offline or without uid.
    QJsonArray get_user_tasks();
    qint64 get_today_stats();
    QMap<qint64, ServerTaskStat> get_today_tasks_stats();
    QJsonArray get_recent_screenshots_server(int limit = 20);
    // The user's entries begun at `since` (server time) or later: their `id`,
    // `task_id`, `start_time` and `end_time` as the server gave them; nullopt
    // when the server gave no list (offline, an error answer, a failure).
    std::optional<QJsonArray> get_entries_since(const QString& since);
    // The full image of this user's server screenshot `screenshot_id` (its
    // decoded `image`); nullopt on any failure, for another user's or an
    // unknown shot, or without an image.
    std::optional<QByteArray> get_screenshot_image(qint64 screenshot_id);

    // Time-tracking endpoints.
    std::optional<QJsonObject> get_active_session();
    // `start_time` / `end_time` (server time text): the session's recorded
    // start and end, sent by live calls and replays alike.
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
    // A screenshot record without an image, for an interval whose picture was
    // withheld (`withheld` "excluded", "private" or "user"), so that the
    // server knows the interval was covered. A module that wants an image
    // refuses it.
    std::optional<QJsonObject> upload_withheld_screenshot(qint64 entry_id, const QString& withheld,
                                                          const QJsonObject& metadata);

    // The id of the newest server screenshot of time entry `entry_id`
    // (search_read, newest create_date first): for an upload whose answer
    // carried no id. nullopt when there is none, or on any failure.
    std::optional<qint64> get_newest_screenshot_id(qint64 entry_id);

    // Approximate location of this machine from the geolocation service,
    // through this client's HTTP session (see LocationLookup).
    QString get_location();

    // A moment recorded by the agent's steady clock (agent_clock::steady_now)
    // as this server's clock read it then (see ServerClock); unchanged until
    // an answer of the server told its clock.
    QDateTime on_server_clock(const QDateTime& agent_time) const;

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
    friend class OdooApiTestAccess; // tests drive envelopes no operation sends

    // Short envelope POST to `endpoint`; the `result` member, or nullopt
    // (also for a null result). Sends nothing while offline.
    std::optional<QJsonValue> call_api(const QString& endpoint,
                                       const std::optional<QJsonObject>& data = std::nullopt,
                                       int timeout = 5);

    class Session;
    std::unique_ptr<Session> session_;
};

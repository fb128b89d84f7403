#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// FakeOdooServer: an Odoo server with the time-tracking module, in process,
// over real HTTP. It speaks as Odoo 16/17 does: JSON routes refuse a body
// without Content-Type application/json (HTML 400) and a body that is not
// JSON (400); answers are {"jsonrpc", "id", "result"} or Odoo's "error" map;
// sign-in sets the cookie session_id; a request without a valid cookie gets
// the "Odoo Session Expired" error with id null.
//
// Routes:
//   GET  /web/database/selector           200 HTML (or 303 to /web/login, see
//   set_selector_redirects) POST /web/session/authenticate        sign-in with db, login, password
//   POST /web/dataset/call_kw/<model>/<method>   search_read and unlink on project.project,
//        project.task, time.tracking.entry, time.tracking.screenshot; also in the short envelope
//   POST /api/time-tracking/{start,patch,stop,active,config,screenshot}   the module's endpoints,
//        answering {"success": bool, "data": ..., "error": text}; see docs/server-api.md
//
// Date-times are server time: "yyyy-MM-dd HH:mm:ss" in UTC, read from
// agent_clock::now_utc() (moved by set_clock_offset), so tests steer them with
// agent_clock::ManualClock. Every answer carries a Date header, as Odoo's do.
//
// Every member function is thread-safe. Records are returned as copies.

// A user that can sign in.
struct FakeUser {
    qint64 id = 0;
    QString login;
    QString password;
    QString name;
};

struct FakeProject {
    qint64 id = 0;
    QString name;
};

struct FakeTask {
    qint64 id = 0;
    QString name;
    qint64 project_id = 0;  // 0: no project
    QList<qint64> user_ids; // assignees
    QString write_date;     // server time; the task query orders by it
};

// A time.tracking.entry record.
struct FakeEntry {
    qint64 id = 0; // 0 when added: the server assigns one
    qint64 user_id = 0;
    qint64 task_id = 0;    // 0: none
    qint64 project_id = 0; // 0: none
    QString start_time;    // server time
    QString end_time;      // server time; empty while the entry runs
    QString description;
    int productivity = 0;
    QString local_entry_id; // the agent's id of the session that started it, if sent
    // Closed by the server when a later entry started, not by a stop: a stop
    // with an earlier end_time may still set its real end.
    bool closed_by_start = false;
};

// A time.tracking.screenshot record. Its image_thumbnail is `thumbnail`, or
// the image itself when that is empty; active_window the window title of the metadata,
// activity_data the metadata's activity map as JSON text.
struct FakeScreenshot {
    qint64 id = 0; // 0 when added: the server assigns one
    qint64 user_id = 0;
    qint64 entry_id = 0;
    QString captured_at; // server time
    QString create_date; // server time
    QString image;       // Base64 JPEG
    QJsonObject metadata;
    QString image_sha256;  // as the upload sent it, if it did
    QString thumbnail;     // Base64 JPEG; empty: the image
    QString withheld = {}; // why a record without an image has none; empty: it has one
};

// One request as the server received it.
struct FakeRequest {
    QString method;                        // "GET" or "POST"
    QString path;                          // without the query
    QString content_type;                  // the Content-Type header as sent
    QByteArray raw_body;                   // bytes as received
    QJsonObject body;                      // the parsed body; empty when not a JSON object
    QJsonObject params;                    // body["params"]
    std::optional<QString> session_cookie; // the session_id cookie sent, if any
    int remote_port = 0;                   // client port: one value per TCP connection
    QString via;                           // the Via header: which proxies carried it
};

// What the server does instead of answering normally.
struct FakeFault {
    enum class Kind {
        Answer,    // answer `status` with `body` of `content_type`
        OdooError, // a JSON-RPC error with `error_name` and `error_message`
        Delay,     // wait `delay_ms`, then answer normally
        Drop,      // send the status line and headers, then close without a body
        // Handle the request as usual, then end the connection without
        // sending a byte of the answer: close it (FIN), reset it (RST), or
        // stay silent for `delay_ms` and then close it.
        CloseAfterHandling,
        ResetAfterHandling,
        HangThenClose,
        // Answer 200 with `body`, then `unit` `unit_count` times joined by
        // `separator`, then `tail`, generated while it is sent: an answer of
        // any size costs the server no memory.
        Stream,
        // Handle the request as usual and send the answer's body one byte
        // every `delay_ms`.
        Drip,
        // Wait until the test calls release_held() (or the server stops),
        // then answer normally.
        Hold,
    };
    Kind kind = Kind::Answer;
    int status = 200;
    QByteArray body;
    QByteArray content_type = "text/html";
    QString error_name;
    QString error_message;
    int delay_ms = 0;
    QByteArray unit; // Stream
    qint64 unit_count = 0;
    QByteArray separator;
    QByteArray tail;
    int times = 1; // how many matching requests it applies to; -1: all

    // 5xx (or any status) with an HTML page as a proxy would send.
    static FakeFault http_status(int status, QByteArray html = "<html><body>Error</body></html>");
    // 200 (or `status`) with a body of the caller's choice: non-JSON, truncated, an array...
    static FakeFault raw(QByteArray body, QByteArray content_type = "application/json",
                         int status = 200);
    static FakeFault odoo_error(QString name = QStringLiteral("builtins.ValueError"),
                                QString message = QStringLiteral("Injected failure"));
    static FakeFault delay(int ms);
    static FakeFault drop();
    static FakeFault close_after_handling();
    static FakeFault reset_after_handling();
    static FakeFault hang_then_close(int ms);
    static FakeFault stream(QByteArray head, QByteArray unit, qint64 count, QByteArray separator,
                            QByteArray tail);
    // A JSON-RPC answer whose result is a list of `count` copies of
    // `record`, however many the query's limit allowed.
    static FakeFault many_records(const QJsonObject& record, qint64 count);
    // A JSON-RPC answer whose result is a list of one `record` with its
    // `field` a text of `chars` letters "x" (the record must not have it).
    static FakeFault long_text_record(const QJsonObject& record, const QString& field,
                                      qint64 chars);
    static FakeFault drip(int ms_per_byte);
    static FakeFault hold();
    FakeFault& repeat(int count)
    {
        times = count;
        return *this;
    }
};

// Which member of the screenshot upload's `data` carries the new id.
enum class ScreenshotIdMember { ScreenshotId, Id, None };

class FakeOdooServer final {
public:
    struct Options {
        QString host = QStringLiteral("127.0.0.1");
        int port = 0; // 0: an ephemeral port
        QString database = QStringLiteral("odoo");
        // How long an idle kept-alive connection stays open. stop() waits up
        // to this long for connections that clients still hold.
        int keep_alive_seconds = 2;
    };

    // Starts listening on 127.0.0.1, an ephemeral port, database "odoo".
    FakeOdooServer();
    explicit FakeOdooServer(Options options);
    ~FakeOdooServer();
    FakeOdooServer(const FakeOdooServer&) = delete;
    FakeOdooServer& operator=(const FakeOdooServer&) = delete;

    bool is_listening() const;
    int port() const;
    QString url() const; // "http://host:port"
    // Stops listening; from then on the port refuses connections.
    void stop();
    // A local port on which nothing listens (connections are refused).
    static int unused_port();

    // --- State ---
    qint64 add_user(const QString& login, const QString& password, const QString& name);
    qint64 add_project(const QString& name);
    qint64 add_task(const QString& name, qint64 project_id, const QList<qint64>& user_ids,
                    const QString& write_date = QString());
    qint64 add_entry(FakeEntry entry);
    qint64 add_screenshot(FakeScreenshot screenshot);
    QList<FakeUser> users() const;
    QList<FakeProject> projects() const;
    QList<FakeTask> tasks() const;
    QList<FakeEntry> entries() const;
    std::optional<FakeEntry> entry(qint64 id) const;
    QList<FakeScreenshot> screenshots() const;
    // New entries and screenshots get ids from these on (never lower than
    // the ids in use): a restarted server must not reuse a deleted record's id.
    void reserve_ids(qint64 next_entry_id, qint64 next_screenshot_id);
    // The map that /api/time-tracking/config returns in `data`.
    void set_config(const QJsonObject& config);
    QJsonObject config() const;

    // --- Behaviour switches ---
    // Also put session_id into the sign-in result (Odoo 16/17 do not). Default off.
    void set_session_id_in_result(bool on);
    // Off: start_time / end_time params are dropped, as by a server whose
    // routes do not declare them. Default on.
    void set_accepts_time_params(bool on);
    // Off: local_entry_id / image_sha256 are dropped, as by a server whose
    // routes do not declare them; a repeated start or upload then makes a
    // second record. On, a start with a local_entry_id already seen for the
    // user, or an upload for the same entry with an image_sha256 already seen,
    // answers the record made the first time. Default on.
    void set_recognises_repeats(bool on);
    // Off: a start leaves the user's running entries running, so entries run
    // side by side (a server without the one-running-entry rule); active
    // answers the one that began last. Default on.
    void set_closes_running_at_start(bool on);
    // The server's clock runs `seconds` ahead of the agent's (behind when
    // negative): its own times and every answer's Date header. Default 0.
    void set_clock_offset(qint64 seconds);
    // Off: the screenshot model has no image_thumbnail field. Default on.
    void set_screenshot_thumbnail_field(bool on);
    void set_screenshot_id_member(ScreenshotIdMember member); // default ScreenshotId
    // Off: a screenshot record without an image (`withheld`) is refused as
    // "Invalid image data", as a module that knows no such records does. Default on.
    void set_withheld_records(bool on);
    // On: the database selector answers 303 to /web/login. Default off.
    void set_selector_redirects(bool on);
    // Invalidates every session: later requests get "Odoo Session Expired".
    void expire_sessions();
    // On: the login has a second factor; a right password gets Odoo's answer
    // for it, a result with uid null and no session. Default off.
    void set_two_factor(const QString& login, bool on);
    // Set: a successful sign-in answers this as its uid (the session is
    // still the user's), as a broken or hostile server might. Default unset.
    void set_answered_uid(std::optional<QJsonValue> uid);
    // As after a database restore in which the login became another record:
    // the user gets a new id and every session ends. Returns the new id.
    qint64 recreate_user(const QString& login);

    // --- Faults ---
    // `path` is a request path ("/api/time-tracking/start") or "*" for any.
    // Faults of one path apply in the order injected.
    void inject(const QString& path, FakeFault fault);
    void clear_faults();
    // Lets every request held by a Hold fault, now or later, be answered.
    void release_held();

    // --- Request log ---
    QList<FakeRequest> requests() const;
    QList<FakeRequest> requests_to(const QString& path) const;
    void clear_requests();

    // --- Persistence (the demo server) ---
    // Called after every change of an entry or screenshot, under the server's
    // lock: the callbacks must not call back into the server.
    struct Listener {
        std::function<void(const FakeEntry&)> entry_saved;
        std::function<void(const FakeScreenshot&)> screenshot_saved;
        std::function<void(qint64 id)> screenshot_removed;
    };
    void set_listener(Listener listener);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

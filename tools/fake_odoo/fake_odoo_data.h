#pragma once

// Internal to FakeOdooServer: its records and the logic that serves requests
// on them. Callers hold the server's state lock around every function here.

#include "tools/fake_odoo/fake_odoo_server.h"

#include <optional>
#include <QDateTime>
#include <QJsonArray>
#include <QMap>
#include <QSet>

// Everything the fake server knows.
struct FakeOdooData {
    QString database;
    QList<FakeUser> users;
    QList<FakeProject> projects;
    QList<FakeTask> tasks;
    QList<FakeEntry> entries;
    QList<FakeScreenshot> screenshots;
    QJsonObject config;
    QMap<QString, qint64> sessions; // session id -> uid
    qint64 next_user_id = 2;        // 1 is Odoo's superuser
    qint64 next_project_id = 1;
    qint64 next_task_id = 1;
    qint64 next_entry_id = 1;
    qint64 next_screenshot_id = 1;

    bool session_id_in_result = false;
    bool accepts_time_params = true;
    bool recognises_repeats = true;
    bool closes_running_at_start = true;
    bool thumbnail_field = true;
    bool selector_redirects = false;
    qint64 clock_offset_s = 0; // the server's clock minus the agent's
    std::optional<QJsonValue> answered_uid;
    QSet<QString> two_factor_logins;
    ScreenshotIdMember id_member = ScreenshotIdMember::ScreenshotId;
    bool withheld_records = true; // records without an image are taken
    FakeOdooServer::Listener listener;

    const FakeUser* user(qint64 id) const;
    const FakeTask* task(qint64 id) const;
    const FakeProject* project(qint64 id) const;
    FakeEntry* entry(qint64 id);
    void saved(const FakeEntry& entry) const;
    void saved(const FakeScreenshot& shot) const;
};

// The answer of a JSON-RPC call: a result, an error map, or neither (a route
// that returns nothing).
struct RpcOutcome {
    std::optional<QJsonValue> result;
    std::optional<QJsonObject> error;
};

// Odoo's error member: {"code", "message", "data": {"name", "message", ...}}.
QJsonObject odoo_error(const QString& name, const QString& message, int code = 200,
                       const QString& title = QStringLiteral("Odoo Server Error"));

// call_kw: `method` of `model` for the signed-in `uid`.
RpcOutcome serve_call_kw(FakeOdooData& data, qint64 uid, const QString& model,
                         const QString& method, const QJsonArray& args, const QJsonObject& kwargs);

// /api/time-tracking/<name> for `uid`; nullopt when no such endpoint exists.
std::optional<RpcOutcome> serve_time_tracking(FakeOdooData& data, qint64 uid, const QString& name,
                                              const QJsonObject& params);

// Server time now: the agent clock moved by the server's clock offset.
QDateTime server_clock_now(const FakeOdooData& data);
QString server_now(const FakeOdooData& data);

#include "server/odoo_api.h"

#include "core/json_number.h"
#include "server/answer_limits.h"
#include "server/json_rpc.h"
#include "server/location_lookup.h"
#include "server/server_text.h"
#include "server/session_keeper.h"

#include <exception>
#include <QCryptographicHash>

Q_LOGGING_CATEGORY(agent_api, "agent_api")

namespace {

const QString start_path = QStringLiteral("/api/time-tracking/start");
const QString patch_path = QStringLiteral("/api/time-tracking/patch");
const QString stop_path = QStringLiteral("/api/time-tracking/stop");
const QString active_path = QStringLiteral("/api/time-tracking/active");
const QString config_path = QStringLiteral("/api/time-tracking/config");
const QString screenshot_path = QStringLiteral("/api/time-tracking/screenshot");
const QString screenshot_search_path =
    QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read");

QString without_trailing_slashes(QString url)
{
    while (url.endsWith(QLatin1Char('/'))) {
        url.chop(1);
    }
    return url;
}

// Endpoint operations hand on map results only; anything else is no answer.
// Their texts for people (error, message) are capped like every server text.
std::optional<QJsonObject> as_map(const std::optional<QJsonValue>& value)
{
    if (!value || !value->isObject()) {
        return std::nullopt;
    }
    QJsonObject map = value->toObject();
    for (const char* key : {"error", "message"}) {
        if (const QJsonValue text = map.value(QLatin1String(key)); text.isString()) {
            map.insert(QLatin1String(key), server_text::capped(text.toString()));
        }
    }
    return map;
}

QJsonValue optional_id(const std::optional<qint64>& id)
{
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

} // namespace

OdooAPI::OdooAPI(QString server_url, QString username, QString password, QString database,
                 const ProxyChoice& proxy)
    : server_url(without_trailing_slashes(std::move(server_url))), username(std::move(username)),
      password(std::move(password)), database(std::move(database)),
      session_(std::make_unique<Session>(
          sign_in::Credentials{this->server_url, this->database, this->username, this->password},
          proxy))
{
}

OdooAPI::~OdooAPI() = default;

void OdooAPI::abort_calls()
{
    session_->http.abort_all();
}

QDateTime OdooAPI::on_server_clock(const QDateTime& agent_time) const
{
    return session_->http.server_clock().to_server(server_url, agent_time);
}

bool OdooAPI::check_connection()
{
    const HttpReply reply =
        session_->http.probe(server_url + QStringLiteral("/web/database/selector"), 5);
    is_online = reply.transport_ok && (reply.status == 200 || reply.status == 303);
    return is_online;
}

bool OdooAPI::authenticate()
{
    return sign_in().ok();
}

SignInResult OdooAPI::sign_in()
{
    SignInResult result = sign_in::request(
        session_->http, sign_in::Credentials{server_url, database, username, password});
    if (result.ok()) {
        session_id = result.session_id;
        uid = result.uid;
        session_->keeper.set_expected_uid(uid);
        session_->keeper.set_state(SessionState::SignedIn);
        is_online = true;
    } else if (result.no_answer) {
        is_online = false;
    }
    return result;
}

void OdooAPI::start_offline(qint64 known_uid)
{
    uid = known_uid;
    is_online = false;
    session_->keeper.set_expected_uid(uid);
    session_->keeper.allow_sign_in_again(true);
    session_->keeper.set_state(SessionState::Expired);
}

void OdooAPI::allow_sign_in_again(bool allowed)
{
    session_->keeper.allow_sign_in_again(allowed);
}

void OdooAPI::keep_sign_in_off_this_thread()
{
    session_->keeper.keep_sign_in_off_this_thread();
}

void OdooAPI::sign_in_again_with(const QString& new_password)
{
    session_->keeper.sign_in_again_with(new_password);
}

bool OdooAPI::renew_session_if_expired()
{
    return session_->keeper.renew_if_expired();
}

SessionState OdooAPI::session_state() const
{
    return session_->keeper.state();
}

SignInFailure OdooAPI::last_renewal_failure() const
{
    return session_->keeper.last_failure();
}

std::optional<QJsonValue> OdooAPI::call_api(const QString& endpoint,
                                            const std::optional<QJsonObject>& data, int timeout)
{
    if (!is_online) {
        return std::nullopt;
    }
    const json_rpc::Reply reply = session_->keeper.send(
        server_url + endpoint, json_rpc::short_envelope(data.value_or(QJsonObject())), timeout,
        answer_limits::small_body);
    if (!reply.ok) {
        qCCritical(agent_api).noquote() << QStringLiteral("API Call Failed (") + endpoint +
                                               QStringLiteral("): ") + reply.failure;
        return std::nullopt;
    }
    const QJsonObject answer = reply.answer.toObject();
    if (reply.answer.isObject() && answer.contains(QStringLiteral("result"))) {
        const QJsonValue result = answer.value(QStringLiteral("result"));
        if (result.isNull()) {
            return std::nullopt;
        }
        return result;
    }
    qCCritical(agent_api).noquote()
        << QStringLiteral("API Error (") + endpoint + QStringLiteral("): ") +
               server_text::one_line(json_rpc::to_text(reply.answer), server_text::kept_chars);
    return std::nullopt;
}

std::optional<QJsonObject> OdooAPI::get_active_session()
{
    return as_map(call_api(active_path));
}

std::optional<QJsonObject> OdooAPI::start_tracking(std::optional<qint64> task_id,
                                                   std::optional<qint64> project_id,
                                                   const std::optional<QString>& start_time,
                                                   const std::optional<QString>& local_entry_id)
{
    const bool has_task = task_id && *task_id != 0;
    const bool has_project = project_id && *project_id != 0;
    QJsonObject params;
    if (has_task) {
        params.insert(QStringLiteral("task_id"), *task_id);
    }
    if (has_project) {
        params.insert(QStringLiteral("project_id"), *project_id);
    }
    if (start_time) {
        params.insert(QStringLiteral("start_time"), *start_time);
    }
    if (local_entry_id) {
        params.insert(QStringLiteral("local_entry_id"), *local_entry_id);
    }
    const std::optional<QJsonObject> result = as_map(call_api(start_path, params));
    if (!result || result->value(QStringLiteral("success")) != QJsonValue(true)) {
        return std::nullopt;
    }
    const QJsonValue data = result->value(QStringLiteral("data"));
    if (!data.isObject()) {
        return std::nullopt;
    }
    const QJsonValue entry = data.toObject().value(QStringLiteral("entry_id"));
    const std::optional<qint64> entry_id = json_integer(entry);
    if (!json_rpc::is_set(entry) || entry_id == 0) {
        return result; // started, but the caller has to find the entry itself
    }
    if (!entry_id) {
        // An id we cannot use is as good as none: the caller recovers the
        // running entry from the active session instead.
        return std::nullopt;
    }
    if (has_task || has_project) {
        call_api(patch_path, QJsonObject{{QStringLiteral("entry_id"), *entry_id},
                                         {QStringLiteral("task_id"), optional_id(task_id)},
                                         {QStringLiteral("project_id"), optional_id(project_id)}});
    }
    return result;
}

std::optional<QJsonObject> OdooAPI::stop_tracking(qint64 entry_id, int productivity,
                                                  const std::optional<QString>& end_time)
{
    QJsonObject params{{QStringLiteral("entry_id"), entry_id},
                       {QStringLiteral("productivity"), productivity}};
    if (end_time) {
        params.insert(QStringLiteral("end_time"), *end_time);
    }
    return as_map(call_api(stop_path, params));
}

std::optional<QJsonObject> OdooAPI::get_config()
{
    return as_map(call_api(config_path));
}

std::optional<QJsonObject> OdooAPI::upload_screenshot(qint64 entry_id, const QString& image_data,
                                                      const std::optional<QJsonObject>& metadata)
{
    if (!is_online) {
        return QJsonObject{{QStringLiteral("success"), false},
                           {QStringLiteral("error"), QStringLiteral("Offline")}};
    }
    try {
        const QByteArray digest = QCryptographicHash::hash(
            QByteArray::fromBase64(image_data.toLatin1()), QCryptographicHash::Sha256);
        const QJsonObject params{
            {QStringLiteral("entry_id"), entry_id},
            {QStringLiteral("image_data"), image_data},
            {QStringLiteral("image_sha256"), QString::fromLatin1(digest.toHex())},
            {QStringLiteral("metadata"), metadata.value_or(QJsonObject())},
            {QStringLiteral("force"), true}};
        return as_map(call_api(screenshot_path, params, 30));
    } catch (const std::exception& e) {
        // Only running out of memory for a huge image gets here.
        const QString text = QString::fromUtf8(e.what());
        qCCritical(agent_api).noquote() << QStringLiteral("Upload screenshot failed: ") + text;
        return QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("error"), text}};
    }
}

std::optional<QJsonObject> OdooAPI::upload_withheld_screenshot(qint64 entry_id,
                                                               const QString& withheld,
                                                               const QJsonObject& metadata)
{
    if (!is_online) {
        return QJsonObject{{QStringLiteral("success"), false},
                           {QStringLiteral("error"), QStringLiteral("Offline")}};
    }
    const QJsonObject params{{QStringLiteral("entry_id"), entry_id},
                             {QStringLiteral("withheld"), withheld},
                             {QStringLiteral("metadata"), metadata},
                             {QStringLiteral("force"), true}};
    return as_map(call_api(screenshot_path, params, 30));
}

std::optional<qint64> OdooAPI::get_newest_screenshot_id(qint64 entry_id)
{
    // Sent in the short envelope, as it always was, not in call_kw's.
    const QJsonObject params{
        {QStringLiteral("model"), QStringLiteral("time.tracking.screenshot")},
        {QStringLiteral("method"), QStringLiteral("search_read")},
        // [[["entry_id", "=", id]]]. Each inner list is wrapped in QJsonValue:
        // clang and MSVC read a braced QJsonArray of one QJsonArray as a copy.
        {QStringLiteral("args"),
         QJsonArray{QJsonValue(QJsonArray{
             QJsonValue(QJsonArray{QStringLiteral("entry_id"), QStringLiteral("="), entry_id})})}},
        {QStringLiteral("kwargs"),
         QJsonObject{{QStringLiteral("fields"), QJsonArray{QStringLiteral("id")}},
                     {QStringLiteral("limit"), 1},
                     {QStringLiteral("order"), QStringLiteral("create_date desc")}}},
    };
    const std::optional<QJsonValue> found = call_api(screenshot_search_path, params);
    if (!found || !found->isArray() || found->toArray().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<qint64> id =
        json_integer(found->toArray().first().toObject().value(QStringLiteral("id")));
    return id && *id != 0 ? id : std::nullopt;
}

QString OdooAPI::get_location()
{
    return LocationLookup(session_->http).get_location();
}

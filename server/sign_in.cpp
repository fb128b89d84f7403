#include "server/sign_in.h"

#include "core/json_number.h"
#include "server/answer_limits.h"
#include "server/http_session.h"
#include "server/json_rpc.h"
#include "server/server_text.h"

namespace sign_in {

namespace {

const QString session_expired_name = QStringLiteral("odoo.http.SessionExpiredException");

// Reads Odoo's error member: which failure it is, and its name and message.
SignInResult from_error(const QJsonObject& error, const QString& database)
{
    const QJsonObject data = error.value(QStringLiteral("data")).toObject();
    const QString name = server_text::one_line(data.value(QStringLiteral("name")).toString());
    const QString message =
        server_text::one_line(data.value(QStringLiteral("message"))
                                  .toString(error.value(QStringLiteral("message")).toString()));
    SignInResult result;
    result.detail = server_text::one_line(name + QStringLiteral(": ") + message);
    if (name == QLatin1String("odoo.exceptions.AccessDenied") &&
        !message.startsWith(QLatin1String("Too many login failures"))) {
        result.failure = SignInFailure::WrongCredentials;
    } else if ((name == QLatin1String("odoo.exceptions.AccessError") &&
                message.startsWith(QLatin1String("Database not found"))) ||
               message.contains(QStringLiteral("database \"%1\" does not exist").arg(database))) {
        // The first where the server filters its databases, the second from
        // PostgreSQL where it does not.
        result.failure = SignInFailure::DatabaseNotFound;
    } else {
        result.failure = SignInFailure::Other;
        result.detail =
            message.isEmpty() ? server_text::one_line(json_rpc::to_text(error)) : result.detail;
    }
    return result;
}

} // namespace

SignInResult request(HttpSession& http, const Credentials& credentials)
{
    const QJsonObject params{{QStringLiteral("db"), credentials.database},
                             {QStringLiteral("login"), credentials.login},
                             {QStringLiteral("password"), credentials.password}};
    const QJsonObject body{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                           {QStringLiteral("method"), QStringLiteral("call")},
                           {QStringLiteral("params"), params},
                           {QStringLiteral("id"), QJsonValue(QJsonValue::Null)}};
    const json_rpc::Reply reply =
        json_rpc::send(http, credentials.server_url + QStringLiteral("/web/session/authenticate"),
                       body, 15, answer_limits::small_body);
    SignInResult result;
    if (!reply.ok) {
        result.detail = reply.failure;
        result.no_answer = true;
        result.failure = reply.proxy_refused         ? SignInFailure::ProxyRefused
                         : reply.certificate_refused ? SignInFailure::CertificateUntrusted
                         : reply.outdated_tls        ? SignInFailure::OutdatedTls
                         : reply.transport_failed    ? SignInFailure::Unreachable
                                                     : SignInFailure::Other;
        return result;
    }
    const QJsonObject answer = reply.answer.toObject();
    if (answer.value(QStringLiteral("error")).isObject()) {
        return from_error(answer.value(QStringLiteral("error")).toObject(), credentials.database);
    }
    const QJsonValue outcome = answer.value(QStringLiteral("result"));
    result.detail = server_text::one_line(QStringLiteral("Unexpected sign-in answer: ") +
                                          json_rpc::to_text(reply.answer));
    if (!outcome.isObject()) {
        return result;
    }
    const QJsonValue uid = outcome.toObject().value(QStringLiteral("uid"));
    if (uid.isNull()) {
        // Odoo's answer when the password was right but a second factor is due.
        result.failure = SignInFailure::TwoFactorRequired;
        result.detail = QStringLiteral("The server answered uid null (two-factor sign-in)");
        return result;
    }
    // Odoo's ids start at 1: anything else signs nobody in.
    const std::optional<qint64> user = json_integer(uid);
    if (!user || *user <= 0) {
        return result;
    }
    const QJsonValue in_result = outcome.toObject().value(QStringLiteral("session_id"));
    if (in_result.isString() && !in_result.toString().isEmpty()) {
        result.session_id = in_result.toString();
    } else if (auto cookie = http.cookie(QStringLiteral("session_id"));
               cookie && !cookie->isEmpty()) {
        result.session_id = std::move(cookie);
    }
    if (!result.session_id) {
        result.detail = QStringLiteral("The sign-in answer carried no session id");
        return result;
    }
    result.uid = user;
    result.failure = SignInFailure::None;
    result.detail.clear();
    return result;
}

bool is_session_expired(const QJsonValue& answer)
{
    return answer.toObject()
               .value(QStringLiteral("error"))
               .toObject()
               .value(QStringLiteral("data"))
               .toObject()
               .value(QStringLiteral("name"))
               .toString() == session_expired_name;
}

} // namespace sign_in

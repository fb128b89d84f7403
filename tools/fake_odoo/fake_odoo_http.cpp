// How the fake server answers HTTP: routing, Odoo's refusals, sessions,
// injected faults and the request log.
#include "tools/fake_odoo/fake_odoo_impl.h"

#include <arpa/inet.h>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString session_expired_name = QStringLiteral("odoo.http.SessionExpiredException");

std::string to_std(const QByteArray& bytes)
{
    return bytes.toStdString();
}

QByteArray json_bytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray html_page(const QString& title, const QString& text)
{
    const QString page = QStringLiteral("<!DOCTYPE html><html><head><title>") + title +
                         QStringLiteral("</title></head><body><h1>") + title +
                         QStringLiteral("</h1><p>") + text + QStringLiteral("</p></body></html>");
    return page.toUtf8();
}

std::optional<QString> cookie_value(const httplib::Request& req, const QString& name)
{
    const QString header = QString::fromStdString(req.get_header_value("Cookie"));
    for (const QString& part : header.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (item.startsWith(name + QLatin1Char('='))) {
            return item.mid(name.size() + 1);
        }
    }
    return std::nullopt;
}

QString new_session_id()
{
    QString id;
    for (int i = 0; i < 5; ++i) {
        id += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                       QLatin1Char('0'));
    }
    return id;
}

std::string session_cookie(const QString& id)
{
    const QDateTime expires = QDateTime::currentDateTimeUtc().addDays(7);
    const QString date =
        QLocale::c().toString(expires, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"));
    const QString cookie = QStringLiteral("session_id=") + id + QStringLiteral("; Expires=") +
                           date + QStringLiteral(" GMT; Max-Age=604800; HttpOnly; Path=/");
    return cookie.toStdString();
}

bool json_content_type(const httplib::Request& req)
{
    const std::string type = req.get_header_value("Content-Type");
    const std::string base = type.substr(0, type.find(';'));
    return base == "application/json" || base == "application/json-rpc";
}

// RFC 7231's IMF-fixdate, in English whatever the locale.
std::string http_date(const QDateTime& when)
{
    return QLocale::c()
        .toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
        .toStdString();
}

void answer_json(httplib::Response& res, const QJsonObject& object)
{
    res.status = 200;
    res.set_content(to_std(json_bytes(object)), "application/json");
}

void answer_rpc(httplib::Response& res, const QJsonValue& id, const RpcOutcome& outcome)
{
    QJsonObject answer{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                       {QStringLiteral("id"), id}};
    if (outcome.error) {
        answer.insert(QStringLiteral("error"), *outcome.error);
    } else if (outcome.result) {
        answer.insert(QStringLiteral("result"), *outcome.result);
    }
    answer_json(res, answer);
}

void answer_html(httplib::Response& res, int status, const QByteArray& html)
{
    res.status = status;
    res.set_content(to_std(html), "text/html; charset=utf-8");
}

} // namespace

FakeRequest FakeOdooServer::Impl::record(const httplib::Request& req)
{
    FakeRequest request;
    request.method = QString::fromStdString(req.method);
    request.path = QString::fromStdString(req.path);
    request.content_type = QString::fromStdString(req.get_header_value("Content-Type"));
    request.raw_body = QByteArray::fromStdString(req.body);
    request.body = QJsonDocument::fromJson(request.raw_body).object();
    request.params = request.body.value(QStringLiteral("params")).toObject();
    request.session_cookie = cookie_value(req, QStringLiteral("session_id"));
    request.remote_port = req.remote_port;
    request.via = QString::fromStdString(req.get_header_value("Via"));
    std::lock_guard lock(log_mutex);
    log.append(request);
    return request;
}

std::optional<FakeFault> FakeOdooServer::Impl::take_fault(const QString& path)
{
    std::lock_guard lock(log_mutex);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (it->first != path && it->first != QLatin1String("*")) {
            continue;
        }
        FakeFault fault = it->second;
        if (it->second.times > 0 && --it->second.times == 0) {
            faults.erase(it);
        }
        return fault;
    }
    return std::nullopt;
}

void FakeOdooServer::Impl::handle(const httplib::Request& req, httplib::Response& res)
{
    const FakeRequest request = record(req);
    {
        std::lock_guard lock(state_mutex);
        res.set_header("Date", http_date(server_clock_now(data)));
    }
    const std::optional<FakeFault> fault = take_fault(request.path);
    using Kind = FakeFault::Kind;
    if (fault && (fault->kind == Kind::CloseAfterHandling ||
                  fault->kind == Kind::ResetAfterHandling || fault->kind == Kind::HangThenClose)) {
        serve(request, req, res);
        if (fault->kind == Kind::HangThenClose) {
            std::unique_lock lock(stop_mutex);
            stop_wake.wait_for(lock, std::chrono::milliseconds(fault->delay_ms),
                               [this] { return stopping; });
        }
        sever_connection(req, fault->kind == Kind::ResetAfterHandling);
        return;
    }
    if (fault && fault->kind == Kind::Drip) {
        serve(request, req, res);
        drip_body(res, fault->delay_ms);
        return;
    }
    if (fault) {
        switch (fault->kind) {
        case FakeFault::Kind::Stream:
            stream_body(res, *fault);
            return;
        case FakeFault::Kind::Answer:
            res.status = fault->status;
            res.set_content(to_std(fault->body), fault->content_type.constData());
            return;
        case FakeFault::Kind::OdooError:
            answer_rpc(res, request.body.value(QStringLiteral("id")),
                       {std::nullopt, odoo_error(fault->error_name, fault->error_message)});
            return;
        case FakeFault::Kind::Drop:
            // Headers go out, then the provider fails and the server closes
            // the connection before any body.
            res.set_content_provider(1024, "application/json",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        case FakeFault::Kind::Delay: {
            std::unique_lock lock(stop_mutex);
            stop_wake.wait_for(lock, std::chrono::milliseconds(fault->delay_ms),
                               [this] { return stopping; });
            break;
        }
        case FakeFault::Kind::Hold: {
            std::unique_lock lock(stop_mutex);
            stop_wake.wait(lock, [this] { return stopping || held_released; });
            break;
        }
        default:
            break;
        }
    }
    serve(request, req, res);
}

void FakeOdooServer::Impl::stream_body(httplib::Response& res, const FakeFault& fault)
{
    res.status = 200;
    // Whole units per chunk, some 64 KB of them.
    const qint64 per_chunk =
        qMax<qint64>(1, 65536 / qMax<qint64>(1, fault.unit.size() + fault.separator.size()));
    res.set_chunked_content_provider(
        fault.content_type.toStdString(),
        [this, fault, per_chunk, sent = qint64(-1)](size_t, httplib::DataSink& sink) mutable {
            if (is_stopping()) {
                return false;
            }
            if (sent < 0) {
                sent = 0;
                return sink.write(fault.body.constData(), size_t(fault.body.size()));
            }
            if (sent >= fault.unit_count) {
                sink.write(fault.tail.constData(), size_t(fault.tail.size()));
                sink.done();
                return true;
            }
            QByteArray chunk;
            for (qint64 i = 0; i < per_chunk && sent < fault.unit_count; ++i, ++sent) {
                if (sent > 0) {
                    chunk += fault.separator;
                }
                chunk += fault.unit;
            }
            return sink.write(chunk.constData(), size_t(chunk.size()));
        });
}

void FakeOdooServer::Impl::drip_body(httplib::Response& res, int ms_per_byte)
{
    const std::string body = std::move(res.body);
    res.body.clear();
    const std::string type = res.get_header_value("Content-Type");
    res.headers.erase("Content-Type"); // the provider sets it again
    res.set_content_provider(
        body.size(), type,
        [this, body, ms_per_byte](size_t offset, size_t, httplib::DataSink& sink) {
            std::unique_lock lock(stop_mutex);
            if (stop_wake.wait_for(lock, std::chrono::milliseconds(ms_per_byte),
                                   [this] { return stopping; })) {
                return false;
            }
            lock.unlock();
            return sink.write(body.data() + offset, 1);
        });
}

bool FakeOdooServer::Impl::is_stopping()
{
    std::lock_guard lock(stop_mutex);
    return stopping;
}

void FakeOdooServer::Impl::serve(const FakeRequest& request, const httplib::Request& req,
                                 httplib::Response& res)
{
    if (req.method == "GET") {
        if (request.path == QLatin1String("/web/database/selector")) {
            std::lock_guard lock(state_mutex);
            if (!request.session_cookie) {
                res.set_header("Set-Cookie", session_cookie(new_session_id())); // anonymous
            }
            if (data.selector_redirects) {
                res.status = 303;
                res.set_header("Location", "/web/login");
                return;
            }
            answer_html(res, 200, html_page(QStringLiteral("Odoo"), QStringLiteral("Databases")));
            return;
        }
        if (request.path == QLatin1String("/web/login")) {
            answer_html(res, 200, html_page(QStringLiteral("Odoo"), QStringLiteral("Log in")));
            return;
        }
        answer_html(res, 404, html_page(QStringLiteral("404: Not Found"), QStringLiteral("")));
        return;
    }
    handle_post(request, req, res);
}

void FakeOdooServer::Impl::handle_post(const FakeRequest& request, const httplib::Request& req,
                                       httplib::Response& res)
{
    static const QString kw_prefix = QStringLiteral("/web/dataset/call_kw/");
    static const QString tt_prefix = QStringLiteral("/api/time-tracking/");
    const QString& path = request.path;
    const bool sign_in = path == QLatin1String("/web/session/authenticate");
    if (!sign_in && !path.startsWith(kw_prefix) && !path.startsWith(tt_prefix)) {
        answer_html(res, 404, html_page(QStringLiteral("404: Not Found"), QStringLiteral("")));
        return;
    }
    if (!json_content_type(req)) {
        answer_html(res, 400,
                    html_page(QStringLiteral("400 Bad Request"),
                              QStringLiteral("Request inferred type is compatible with ['http'] "
                                             "but '%1' is type='json'.")
                                  .arg(path)));
        return;
    }
    std::lock_guard lock(state_mutex);
    qint64 uid = 0;
    if (!sign_in) {
        // Odoo checks the session before it reads the body, so the answer's id is null.
        uid = request.session_cookie ? data.sessions.value(*request.session_cookie, 0) : 0;
        if (!uid) {
            answer_rpc(
                res, QJsonValue(QJsonValue::Null),
                {std::nullopt, odoo_error(session_expired_name, QStringLiteral("Session expired"),
                                          100, QStringLiteral("Odoo Session Expired"))});
            return;
        }
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(request.raw_body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        answer_html(
            res, 400,
            html_page(QStringLiteral("400 Bad Request"), QStringLiteral("Invalid JSON data")));
        return;
    }
    const QJsonValue id = request.body.value(QStringLiteral("id"));
    const QJsonValue answer_id = id.isUndefined() ? QJsonValue(QJsonValue::Null) : id;
    const QJsonObject& params = request.params;

    if (sign_in) {
        if (params.value(QStringLiteral("db")).toString() != data.database) {
            // What Odoo answers when its database filter does not list the name.
            answer_rpc(res, answer_id,
                       {std::nullopt, odoo_error(QStringLiteral("odoo.exceptions.AccessError"),
                                                 QStringLiteral("Database not found."))});
            return;
        }
        const QString login = params.value(QStringLiteral("login")).toString();
        const QString password = params.value(QStringLiteral("password")).toString();
        const FakeUser* user = nullptr;
        for (const FakeUser& u : data.users) {
            if (u.login == login && u.password == password) {
                user = &u;
            }
        }
        if (!user) {
            answer_rpc(res, answer_id,
                       {std::nullopt, odoo_error(QStringLiteral("odoo.exceptions.AccessDenied"),
                                                 QStringLiteral("Access Denied"))});
            return;
        }
        if (data.two_factor_logins.contains(login)) {
            // Odoo keeps such a session half signed in and answers uid null.
            answer_rpc(res, answer_id,
                       {QJsonObject{{QStringLiteral("uid"), QJsonValue()}}, std::nullopt});
            return;
        }
        if (request.session_cookie) {
            data.sessions.remove(*request.session_cookie); // signing in rotates the session
        }
        const QString sid = new_session_id();
        data.sessions.insert(sid, user->id);
        res.set_header("Set-Cookie", session_cookie(sid));
        QJsonObject result{{QStringLiteral("uid"), data.answered_uid.value_or(user->id)},
                           {QStringLiteral("username"), user->login},
                           {QStringLiteral("name"), user->name},
                           {QStringLiteral("db"), data.database},
                           {QStringLiteral("server_version"), QStringLiteral("17.0")},
                           {QStringLiteral("user_context"),
                            QJsonObject{{QStringLiteral("lang"), QStringLiteral("en_US")},
                                        {QStringLiteral("tz"), QStringLiteral("UTC")},
                                        {QStringLiteral("uid"), user->id}}}};
        if (data.session_id_in_result) {
            result.insert(QStringLiteral("session_id"), sid);
        }
        answer_rpc(res, answer_id, {result, std::nullopt});
        return;
    }
    if (path.startsWith(kw_prefix)) {
        const QStringList parts = path.mid(kw_prefix.size()).split(QLatin1Char('/'));
        const QString model = params.value(QStringLiteral("model")).toString(parts.value(0));
        const QString method = params.value(QStringLiteral("method")).toString(parts.value(1));
        answer_rpc(res, answer_id,
                   serve_call_kw(data, uid, model, method,
                                 params.value(QStringLiteral("args")).toArray(),
                                 params.value(QStringLiteral("kwargs")).toObject()));
        return;
    }
    const std::optional<RpcOutcome> outcome =
        serve_time_tracking(data, uid, path.mid(tt_prefix.size()), params);
    if (!outcome) {
        answer_html(res, 404, html_page(QStringLiteral("404: Not Found"), QStringLiteral("")));
        return;
    }
    answer_rpc(res, answer_id, *outcome);
}

void FakeOdooServer::Impl::sever_connection(const httplib::Request& req, bool reset)
{
    // httplib does not hand out the socket: find it by its two ends.
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) {
        return;
    }
    int found = -1;
    while (const dirent* item = ::readdir(fds)) {
        bool number = false;
        const int fd = QByteArray(item->d_name).toInt(&number);
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t local_size = sizeof(local);
        socklen_t peer_size = sizeof(peer);
        if (number && fd != ::dirfd(fds) &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) == 0 &&
            local.sin_family == AF_INET && ntohs(local.sin_port) == port &&
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) == 0 &&
            ntohs(peer.sin_port) == req.remote_port) {
            found = fd;
        }
    }
    ::closedir(fds);
    if (found < 0) {
        return;
    }
    if (reset) {
        const linger abort_on_close{1, 0};
        ::setsockopt(found, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof(abort_on_close));
    }
    // Closing the socket under httplib would let a later descriptor take its
    // number; putting /dev/null in its place closes the connection and gives
    // httplib's answer nowhere to go (a failed send, not a SIGPIPE).
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd >= 0) {
        ::dup2(null_fd, found);
        ::close(null_fd);
    }
}

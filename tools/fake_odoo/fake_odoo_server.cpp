#include "tools/fake_odoo/fake_odoo_server.h"

#include "tools/fake_odoo/fake_odoo_impl.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <sys/socket.h>
#include <unistd.h>

FakeFault FakeFault::http_status(int status, QByteArray html)
{
    FakeFault fault;
    fault.status = status;
    fault.body = std::move(html);
    return fault;
}

FakeFault FakeFault::raw(QByteArray body, QByteArray content_type, int status)
{
    FakeFault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.content_type = std::move(content_type);
    return fault;
}

FakeFault FakeFault::odoo_error(QString name, QString message)
{
    FakeFault fault;
    fault.kind = Kind::OdooError;
    fault.error_name = std::move(name);
    fault.error_message = std::move(message);
    return fault;
}

FakeFault FakeFault::delay(int ms)
{
    FakeFault fault;
    fault.kind = Kind::Delay;
    fault.delay_ms = ms;
    return fault;
}

FakeFault FakeFault::hold()
{
    FakeFault fault;
    fault.kind = Kind::Hold;
    return fault;
}

FakeFault FakeFault::drop()
{
    FakeFault fault;
    fault.kind = Kind::Drop;
    return fault;
}

FakeFault FakeFault::close_after_handling()
{
    FakeFault fault;
    fault.kind = Kind::CloseAfterHandling;
    return fault;
}

FakeFault FakeFault::reset_after_handling()
{
    FakeFault fault;
    fault.kind = Kind::ResetAfterHandling;
    return fault;
}

FakeFault FakeFault::stream(QByteArray head, QByteArray unit, qint64 count, QByteArray separator,
                            QByteArray tail)
{
    FakeFault fault;
    fault.kind = Kind::Stream;
    fault.body = std::move(head);
    fault.content_type = "application/json";
    fault.unit = std::move(unit);
    fault.unit_count = count;
    fault.separator = std::move(separator);
    fault.tail = std::move(tail);
    return fault;
}

FakeFault FakeFault::many_records(const QJsonObject& record, qint64 count)
{
    return stream(R"({"jsonrpc":"2.0","id":null,"result":[)",
                  QJsonDocument(record).toJson(QJsonDocument::Compact), count, ",", "]}");
}

FakeFault FakeFault::long_text_record(const QJsonObject& record, const QString& field, qint64 chars)
{
    // The record's other members follow the text: {"field":"xxx…", ...}.
    QByteArray rest = QJsonDocument(record).toJson(QJsonDocument::Compact).mid(1);
    if (rest != "}") {
        rest.prepend(',');
    }
    return stream(R"({"jsonrpc":"2.0","id":null,"result":[{")" + field.toUtf8() + R"(":")", "x",
                  chars, "", "\"" + rest + "]}");
}

FakeFault FakeFault::drip(int ms_per_byte)
{
    FakeFault fault;
    fault.kind = Kind::Drip;
    fault.delay_ms = ms_per_byte;
    return fault;
}

FakeFault FakeFault::hang_then_close(int ms)
{
    FakeFault fault;
    fault.kind = Kind::HangThenClose;
    fault.delay_ms = ms;
    return fault;
}

FakeOdooServer::FakeOdooServer() : FakeOdooServer(Options{}) {}

FakeOdooServer::FakeOdooServer(Options options) : impl_(std::make_unique<Impl>())
{
    impl_->host = options.host;
    impl_->data.database = options.database;
    impl_->data.config = QJsonObject{{QStringLiteral("screenshots"), true},
                                     {QStringLiteral("activity"), true},
                                     {QStringLiteral("location"), true},
                                     {QStringLiteral("screenshot_interval"), 5},
                                     {QStringLiteral("idle_minutes"), 5},
                                     {QStringLiteral("idle_time_policy"), QStringLiteral("keep")},
                                     {QStringLiteral("screenshot_blur"), false},
                                     {QStringLiteral("screenshot_exclude"), QJsonArray()},
                                     {QStringLiteral("screenshot_review_seconds"), 0}};
    auto handler = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->handle(req, res);
    };
    impl_->http.Get(".*", handler);
    impl_->http.Post(".*", handler);
    impl_->http.set_keep_alive_max_count(100000);
    impl_->http.set_keep_alive_timeout(options.keep_alive_seconds);
    impl_->http.set_tcp_nodelay(true);
    // httplib's default also sets SO_REUSEPORT, which lets a second server bind
    // the same port and take half of the connections; a taken port must fail.
    impl_->http.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    const std::string host = options.host.toStdString();
    impl_->port = options.port == 0
                      ? impl_->http.bind_to_any_port(host)
                      : (impl_->http.bind_to_port(host, options.port) ? options.port : -1);
    if (impl_->port > 0) {
        impl_->thread = std::thread([impl = impl_.get()] { impl->http.listen_after_bind(); });
        while (!impl_->http.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

FakeOdooServer::~FakeOdooServer()
{
    stop();
}

bool FakeOdooServer::is_listening() const
{
    return impl_->port > 0 && impl_->http.is_running();
}

int FakeOdooServer::port() const
{
    return impl_->port;
}

QString FakeOdooServer::url() const
{
    return QStringLiteral("http://%1:%2").arg(impl_->host).arg(impl_->port);
}

void FakeOdooServer::stop()
{
    {
        std::lock_guard lock(impl_->stop_mutex);
        impl_->stopping = true;
    }
    impl_->stop_wake.notify_all();
    impl_->http.stop();
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

int FakeOdooServer::unused_port()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd); // bound but never listening: the port is free and refuses connections
    }
    return port;
}

qint64 FakeOdooServer::add_user(const QString& login, const QString& password, const QString& name)
{
    std::lock_guard lock(impl_->state_mutex);
    FakeUser user{impl_->data.next_user_id++, login, password, name};
    impl_->data.users.append(user);
    return user.id;
}

qint64 FakeOdooServer::add_project(const QString& name)
{
    std::lock_guard lock(impl_->state_mutex);
    FakeProject project{impl_->data.next_project_id++, name};
    impl_->data.projects.append(project);
    return project.id;
}

qint64 FakeOdooServer::add_task(const QString& name, qint64 project_id,
                                const QList<qint64>& user_ids, const QString& write_date)
{
    std::lock_guard lock(impl_->state_mutex);
    FakeTask task{impl_->data.next_task_id++, name, project_id, user_ids,
                  write_date.isEmpty() ? server_now(impl_->data) : write_date};
    impl_->data.tasks.append(task);
    return task.id;
}

qint64 FakeOdooServer::add_entry(FakeEntry entry)
{
    std::lock_guard lock(impl_->state_mutex);
    FakeOdooData& data = impl_->data;
    if (entry.id == 0) {
        entry.id = data.next_entry_id;
    }
    data.next_entry_id = std::max(data.next_entry_id, entry.id + 1);
    data.entries.append(entry);
    return entry.id;
}

qint64 FakeOdooServer::add_screenshot(FakeScreenshot screenshot)
{
    std::lock_guard lock(impl_->state_mutex);
    FakeOdooData& data = impl_->data;
    if (screenshot.id == 0) {
        screenshot.id = data.next_screenshot_id;
    }
    data.next_screenshot_id = std::max(data.next_screenshot_id, screenshot.id + 1);
    data.screenshots.append(screenshot);
    return screenshot.id;
}

QList<FakeUser> FakeOdooServer::users() const
{
    std::lock_guard lock(impl_->state_mutex);
    return impl_->data.users;
}

QList<FakeProject> FakeOdooServer::projects() const
{
    std::lock_guard lock(impl_->state_mutex);
    return impl_->data.projects;
}

QList<FakeTask> FakeOdooServer::tasks() const
{
    std::lock_guard lock(impl_->state_mutex);
    return impl_->data.tasks;
}

QList<FakeEntry> FakeOdooServer::entries() const
{
    std::lock_guard lock(impl_->state_mutex);
    return impl_->data.entries;
}

std::optional<FakeEntry> FakeOdooServer::entry(qint64 id) const
{
    std::lock_guard lock(impl_->state_mutex);
    const FakeEntry* found = impl_->data.entry(id);
    return found ? std::optional<FakeEntry>(*found) : std::nullopt;
}

QList<FakeScreenshot> FakeOdooServer::screenshots() const
{
    std::lock_guard lock(impl_->state_mutex);
    return impl_->data.screenshots;
}

void FakeOdooServer::reserve_ids(qint64 next_entry_id, qint64 next_screenshot_id)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.next_entry_id = std::max(impl_->data.next_entry_id, next_entry_id);
    impl_->data.next_screenshot_id = std::max(impl_->data.next_screenshot_id, next_screenshot_id);
}

void FakeOdooServer::set_config(const QJsonObject& config)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.config = config;
}

QJsonObject FakeOdooServer::config() const
{
    std::lock_guard lock(impl_->state_mutex);
    return impl_->data.config;
}

void FakeOdooServer::set_session_id_in_result(bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.session_id_in_result = on;
}

void FakeOdooServer::set_recognises_repeats(bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.recognises_repeats = on;
}

void FakeOdooServer::set_closes_running_at_start(bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.closes_running_at_start = on;
}

void FakeOdooServer::set_accepts_time_params(bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.accepts_time_params = on;
}

void FakeOdooServer::set_clock_offset(qint64 seconds)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.clock_offset_s = seconds;
}

void FakeOdooServer::set_screenshot_thumbnail_field(bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.thumbnail_field = on;
}

void FakeOdooServer::set_screenshot_id_member(ScreenshotIdMember member)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.id_member = member;
}

void FakeOdooServer::set_withheld_records(bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.withheld_records = on;
}

void FakeOdooServer::set_selector_redirects(bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.selector_redirects = on;
}

void FakeOdooServer::set_answered_uid(std::optional<QJsonValue> uid)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.answered_uid = std::move(uid);
}

void FakeOdooServer::set_two_factor(const QString& login, bool on)
{
    std::lock_guard lock(impl_->state_mutex);
    if (on) {
        impl_->data.two_factor_logins.insert(login);
    } else {
        impl_->data.two_factor_logins.remove(login);
    }
}

qint64 FakeOdooServer::recreate_user(const QString& login)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.sessions.clear();
    qint64 new_id = 0;
    for (FakeUser& user : impl_->data.users) {
        if (user.login == login) {
            user.id = new_id = impl_->data.next_user_id++;
        }
    }
    return new_id;
}

void FakeOdooServer::expire_sessions()
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.sessions.clear();
}

void FakeOdooServer::inject(const QString& path, FakeFault fault)
{
    std::lock_guard lock(impl_->log_mutex);
    impl_->faults.append({path, std::move(fault)});
}

void FakeOdooServer::clear_faults()
{
    std::lock_guard lock(impl_->log_mutex);
    impl_->faults.clear();
}

void FakeOdooServer::release_held()
{
    {
        std::lock_guard lock(impl_->stop_mutex);
        impl_->held_released = true;
    }
    impl_->stop_wake.notify_all();
}

QList<FakeRequest> FakeOdooServer::requests() const
{
    std::lock_guard lock(impl_->log_mutex);
    return impl_->log;
}

QList<FakeRequest> FakeOdooServer::requests_to(const QString& path) const
{
    QList<FakeRequest> matching;
    for (const FakeRequest& request : requests()) {
        if (request.path == path) {
            matching.append(request);
        }
    }
    return matching;
}

void FakeOdooServer::clear_requests()
{
    std::lock_guard lock(impl_->log_mutex);
    impl_->log.clear();
}

void FakeOdooServer::set_listener(Listener listener)
{
    std::lock_guard lock(impl_->state_mutex);
    impl_->data.listener = std::move(listener);
}

// How the client uses the wire: connection reuse, concurrent calls, the retry
// policy, time-outs, oversized and odd answers, and aborting calls at quit.
#include "tests/server/odoo_api_test_access.h"
#include "tests/server/server_fixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <QJsonDocument>
#include <QSet>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class TransportTest : public ServerTest {};

const QString config_path = QStringLiteral("/api/time-tracking/config");

// Each thread keeps its own connection alive: all calls of one thread arrive
// on one TCP connection, and no two threads share one.
TEST_F(TransportTest, EachThreadReusesItsOwnConnection)
{
    auto client = signed_in_client();
    const QStringList paths{config_path, QStringLiteral("/api/time-tracking/active"),
                            QStringLiteral("/web/dataset/call_kw/project.task/search_read")};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                t == 2 ? void(client->get_user_tasks())
                       : void(OdooApiTestAccess::call_api(*client, paths[t]));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    QSet<int> all_ports;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QSet<int> ports;
        for (const FakeRequest& request : server.requests_to(path)) {
            ports.insert(request.remote_port);
        }
        EXPECT_EQ(server.requests_to(path).size(), 5);
        EXPECT_EQ(ports.size(), 1);
        all_ports += ports;
    }
    EXPECT_EQ(all_ports.size(), 3);
}

// The probe runs every few seconds: it keeps a connection of its own (one
// per thread, apart from the session's) and never carries the session cookie.
TEST_F(TransportTest, ProbesKeepTheirOwnConnectionWithoutTheSessionCookie)
{
    auto client = signed_in_client();
    ASSERT_TRUE(client->get_config().has_value());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(client->check_connection());
    }
    const QList<FakeRequest> probes = server.requests_to(QStringLiteral("/web/database/selector"));
    ASSERT_EQ(probes.size(), 3);
    QSet<int> ports;
    for (const FakeRequest& probe : probes) {
        EXPECT_EQ(probe.method, QStringLiteral("GET"));
        EXPECT_FALSE(probe.session_cookie.has_value());
        ports.insert(probe.remote_port);
    }
    EXPECT_EQ(ports.size(), 1);
    EXPECT_FALSE(ports.contains(server.requests_to(config_path).constFirst().remote_port));
}

// The probe's kept connection does not outlive its server: a stopped server
// reads as offline, a restarted one as online again.
TEST_F(TransportTest, ProbeFollowsTheServerThroughARestart)
{
    auto client = signed_in_client();
    ASSERT_TRUE(client->check_connection());
    const int port = server.port();
    server.stop();
    EXPECT_FALSE(client->check_connection());
    EXPECT_FALSE(client->is_online);

    FakeOdooServer restarted(FakeOdooServer::Options{QStringLiteral("127.0.0.1"), port});
    ASSERT_TRUE(restarted.is_listening());
    EXPECT_TRUE(client->check_connection());
    EXPECT_EQ(restarted.requests_to(QStringLiteral("/web/database/selector")).size(), 1);
}

// A server that stops answering on the probe's kept connection is offline
// after the probe's time-out, not whenever it answers.
TEST_F(TransportTest, SilentServerOnTheKeptProbeConnectionTimesOut)
{
    auto client = signed_in_client();
    ASSERT_TRUE(client->check_connection());
    server.inject(QStringLiteral("/web/database/selector"), FakeFault::delay(9000));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(client->check_connection());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(8000));
    EXPECT_FALSE(client->is_online);
}

TEST_F(TransportTest, KeptConnectionClosedByAServerRestartIsReplaced)
{
    auto client = signed_in_client();
    ASSERT_TRUE(client->get_config().has_value());
    const int port = server.port();
    server.stop();
    FakeOdooServer restarted(FakeOdooServer::Options{QStringLiteral("127.0.0.1"), port});
    ASSERT_TRUE(restarted.is_listening());

    ApiLogCapture log;
    // The restarted server knows no session: an answer, not a transport failure.
    EXPECT_FALSE(client->get_config().has_value());
    EXPECT_EQ(restarted.requests_to(config_path).size(), 1);
    EXPECT_EQ(log.lines_starting(QStringLiteral("ERROR API Error (")).size(), 1);
    EXPECT_TRUE(log.lines_starting(QStringLiteral("ERROR API Call Failed (")).isEmpty());
}

TEST_F(TransportTest, ThreeThreadsCallAtOnce)
{
    const qint64 project = server.add_project(QStringLiteral("P"));
    server.add_task(QStringLiteral("T"), project, {user_id});
    auto client = signed_in_client();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                bool ok = false;
                switch ((i + t) % 3) {
                case 0:
                    ok = client->get_config().has_value();
                    break;
                case 1:
                    ok = client->get_user_tasks().size() == 1;
                    break;
                default:
                    ok = client->check_connection();
                    break;
                }
                if (!ok) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    int posts = 0;
    for (const FakeRequest& request : server.requests()) {
        if (request.method == QLatin1String("POST")) {
            ++posts;
            EXPECT_EQ(request.session_cookie, client->session_id);
        } else {
            EXPECT_FALSE(request.session_cookie.has_value());
        }
    }
    EXPECT_EQ(posts, 80);
}

// The slow one: three pauses of 0, 2 and 4 s.
TEST_F(TransportTest, RefusedConnectionIsTriedFourTimes)
{
    OdooAPI client(QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()),
                   QStringLiteral("demo"), QStringLiteral("secret"));
    client.is_online = true;
    ApiLogCapture log;
    EXPECT_FALSE(client.authenticate());
    EXPECT_FALSE(client.is_online);
    const QStringList retries = log.lines_starting(QStringLiteral("DEBUG Attempt"));
    ASSERT_EQ(retries.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(retries[i].startsWith(QStringLiteral("DEBUG Attempt %1 ").arg(i + 1)));
        EXPECT_TRUE(retries[i].endsWith(QStringLiteral("retrying in %1 s").arg(i * 2)))
            << retries[i].toStdString();
    }
}

// A listening socket whose accept queue is full: connection attempts get no
// answer at all, as from an address that drops packets.
class SilentPort final {
public:
    SilentPort()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Fill the queue: these are never accepted.
        for (int& filler : fillers_) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
    }
    ~SilentPort()
    {
        for (int filler : fillers_) {
            ::close(filler);
        }
        ::close(listener_);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }

private:
    int listener_ = -1;
    int fillers_[4] = {-1, -1, -1, -1};
    int port_ = 0;
};

TEST_F(TransportTest, ConnectTimeoutIsRetriedUnlikeAReadTimeout)
{
    SilentPort silent;
    OdooAPI client(QStringLiteral("http://127.0.0.1:%1").arg(silent.port()), QStringLiteral("demo"),
                   QStringLiteral("secret"));
    client.is_online = true;
    ApiLogCapture log;
    std::atomic<bool> done{false};
    std::thread caller([&] {
        OdooApiTestAccess::call_api(client, config_path, std::nullopt, 1);
        done = true;
    });
    // Two failed attempts are enough to see the policy; the abort spares the
    // remaining pauses.
    while (!done && log.lines_starting(QStringLiteral("DEBUG Attempt")).size() < 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    client.abort_calls();
    caller.join();
    const QStringList retries = log.lines_starting(QStringLiteral("DEBUG Attempt"));
    ASSERT_GE(retries.size(), 2);
    EXPECT_TRUE(retries[0].endsWith(QStringLiteral("retrying in 0 s"))) << retries[0].toStdString();
    EXPECT_TRUE(retries[1].endsWith(QStringLiteral("retrying in 2 s"))) << retries[1].toStdString();
}

TEST_F(TransportTest, RequestsThatReachedTheServerAreNotRepeated)
{
    struct Case {
        const char* name;
        FakeFault fault;
        int timeout;
        const char* failure; // what the log line says
    };
    const Case cases[] = {
        {"dropped connection", FakeFault::drop(), 5, "transfer closed"},
        {"502 with a page", FakeFault::http_status(502), 5, "Invalid JSON answer (HTTP 502)"},
        {"503 with a page", FakeFault::http_status(503), 5, "Invalid JSON answer (HTTP 503)"},
        {"no answer within the time-out", FakeFault::delay(2500), 1,
         "Read timed out: no data for 1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = signed_in_client();
        server.inject(QStringLiteral("/api/time-tracking/stop"), c.fault);
        ApiLogCapture log;
        EXPECT_FALSE(OdooApiTestAccess::call_api(*client, QStringLiteral("/api/time-tracking/stop"),
                                                 QJsonObject{{QStringLiteral("entry_id"), 1}},
                                                 c.timeout)
                         .has_value());
        EXPECT_EQ(server.requests_to(QStringLiteral("/api/time-tracking/stop")).size(), 1);
        EXPECT_TRUE(log.lines_starting(QStringLiteral("DEBUG Attempt")).isEmpty());
        const QStringList failed = log.lines_starting(QStringLiteral("ERROR API Call Failed ("));
        ASSERT_EQ(failed.size(), 1);
        EXPECT_TRUE(failed[0].contains(QString::fromLatin1(c.failure))) << failed[0].toStdString();
    }
}

// The server handles the request, then ends the kept-alive connection that
// carried it before any byte of the answer. libcurl would send such a request
// again on a new connection; it must instead reach the server once and fail.
TEST_F(TransportTest, RequestOnAReusedConnectionThatDiesUnansweredIsNotSentAgain)
{
    const qint64 project = server.add_project(QStringLiteral("P"));
    server.add_task(QStringLiteral("T"), project, {user_id});
    struct Operation {
        const char* name;
        QString path;
        std::function<bool(OdooAPI&, qint64 entry)> succeeds;
    };
    const Operation operations[] = {
        {"start", QStringLiteral("/api/time-tracking/start"),
         [](OdooAPI& api, qint64) {
             return api
                 .start_tracking(std::nullopt, std::nullopt, std::nullopt,
                                 QStringLiteral("local_1"))
                 .has_value();
         }},
        {"stop", QStringLiteral("/api/time-tracking/stop"),
         [](OdooAPI& api, qint64 entry) { return api.stop_tracking(entry).has_value(); }},
        {"patch", QStringLiteral("/api/time-tracking/patch"),
         [](OdooAPI& api, qint64 entry) {
             return OdooApiTestAccess::call_api(api, QStringLiteral("/api/time-tracking/patch"),
                                                QJsonObject{{QStringLiteral("entry_id"), entry}})
                 .has_value();
         }},
        {"upload", QStringLiteral("/api/time-tracking/screenshot"),
         [](OdooAPI& api, qint64 entry) {
             return api.upload_screenshot(entry, QStringLiteral("SU1H")).has_value();
         }},
        {"call_kw", QStringLiteral("/web/dataset/call_kw/project.task/search_read"),
         [](OdooAPI& api, qint64) { return !api.get_user_tasks().isEmpty(); }},
        {"authenticate", QStringLiteral("/web/session/authenticate"),
         [](OdooAPI& api, qint64) { return api.authenticate(); }},
    };
    struct Fault {
        const char* name;
        FakeFault fault;
    };
    const Fault faults[] = {
        {"closed after handling", FakeFault::close_after_handling()},
        {"reset after handling", FakeFault::reset_after_handling()},
        {"silent, then closed", FakeFault::hang_then_close(300)},
    };
    for (const Operation& operation : operations) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(operation.name) + ", " + fault.name);
            auto client = signed_in_client();
            FakeEntry running;
            running.user_id = user_id;
            running.start_time = QStringLiteral("2026-01-01 08:00:00");
            const qint64 entry = server.add_entry(running);
            ASSERT_TRUE(client->get_config().has_value()); // opens the connection
            server.inject(operation.path, fault.fault);

            EXPECT_FALSE(operation.succeeds(*client, entry));

            const QList<FakeRequest> sent = server.requests_to(operation.path);
            EXPECT_EQ(sent.size(), 1);
            EXPECT_EQ(sent.value(0).remote_port,
                      server.requests_to(config_path).value(0).remote_port)
                << "the request did not go out on the kept-alive connection";
            server.clear_requests();
            server.clear_faults();
        }
    }
}

TEST_F(TransportTest, SlowAnswerWithinTheTimeoutArrives)
{
    auto client = signed_in_client();
    server.inject(config_path, FakeFault::delay(1500));
    EXPECT_TRUE(OdooApiTestAccess::call_api(*client, config_path, std::nullopt, 3).has_value());
}

// An answer of several megabytes within the task list's cap arrives whole;
// each name is kept to its first 1,024 characters.
TEST_F(TransportTest, LargeAnswersAreRead)
{
    const QString name = QStringLiteral("n") + QString(1024 * 1024, QLatin1Char('x'));
    QJsonArray tasks;
    for (int i = 1; i <= 3; ++i) {
        tasks.append(QJsonObject{{QStringLiteral("id"), i},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("project_id"), false}});
    }
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                  {QStringLiteral("id"), 1},
                                  {QStringLiteral("result"), tasks}})
            .toJson(QJsonDocument::Compact);
    auto client = signed_in_client();
    server.inject(QStringLiteral("/web/dataset/call_kw/project.task/search_read"),
                  FakeFault::raw(body));
    const QJsonArray received = client->get_user_tasks();
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[2].toObject().value(QStringLiteral("name")).toString(),
              name.left(1024) + QChar(0x2026));
}

TEST_F(TransportTest, WrongShapesGiveNeutralResults)
{
    auto client = signed_in_client();
    const QString tasks_path = QStringLiteral("/web/dataset/call_kw/project.task/search_read");
    const QString entries_path =
        QStringLiteral("/web/dataset/call_kw/time.tracking.entry/search_read");
    const QString shots_path =
        QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read");

    server.inject(tasks_path, FakeFault::raw(R"({"result":{"id":1}})"));
    EXPECT_TRUE(client->get_user_tasks().isEmpty());
    server.inject(tasks_path, FakeFault::raw(R"({"result":[1,"two",{"id":3,"name":"ok"}]})"));
    EXPECT_EQ(client->get_user_tasks().size(), 1);
    server.inject(tasks_path, FakeFault::raw(R"([{"result":[]}])"));
    EXPECT_TRUE(client->get_user_tasks().isEmpty());
    server.inject(entries_path, FakeFault::raw(R"({"result":"many"})").repeat(2));
    EXPECT_EQ(client->get_today_stats(), 0);
    EXPECT_TRUE(client->get_today_tasks_stats().isEmpty());
    server.inject(shots_path, FakeFault::raw(R"({"result":null})"));
    EXPECT_TRUE(client->get_recent_screenshots_server().isEmpty());
    server.inject(QStringLiteral("/api/time-tracking/active"),
                  FakeFault::raw(R"({"result":true})"));
    EXPECT_FALSE(client->get_active_session().has_value());
    server.inject(QStringLiteral("/api/time-tracking/screenshot"),
                  FakeFault::raw(R"({"result":"ok"})"));
    EXPECT_FALSE(client->upload_screenshot(1, QStringLiteral("SU1H")).has_value());
}

TEST_F(TransportTest, AbortEndsACallInFlightAndLaterCalls)
{
    auto client = signed_in_client();
    ApiLogCapture log;
    server.inject(config_path, FakeFault::delay(3000));
    std::optional<QJsonValue> result = QJsonValue(QStringLiteral("not finished"));
    std::thread caller(
        [&] { result = OdooApiTestAccess::call_api(*client, config_path, std::nullopt, 10); });
    while (server.requests_to(config_path).isEmpty()) {
        std::this_thread::yield();
    }
    client->abort_calls();
    caller.join();
    EXPECT_FALSE(result.has_value()); // without the abort the delayed answer would arrive
    EXPECT_EQ(log.lines_starting(QStringLiteral("ERROR API Call Failed (")).value(0),
              QStringLiteral("ERROR API Call Failed (/api/time-tracking/config): Request aborted: "
                             "the client is shutting down"));

    server.clear_requests();
    EXPECT_FALSE(client->get_config().has_value());
    EXPECT_FALSE(client->check_connection());
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace

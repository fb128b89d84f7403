// The client's session, sign-in, reachability probe and short envelope.
#include "tests/server/odoo_api_test_access.h"
#include "tests/server/server_fixture.h"

#include <QJsonDocument>

namespace {

QByteArray json(const char* text)
{
    return QByteArray(text);
}

class SessionTest : public ServerTest {};

TEST_F(SessionTest, SignInTakesTheSessionFromTheResultOrElseTheCookie)
{
    for (const bool in_result : {false, true}) {
        SCOPED_TRACE(in_result ? "session_id in result" : "session_id only as cookie");
        server.set_session_id_in_result(in_result);
        auto client = make_client();
        ASSERT_TRUE(client->authenticate());
        EXPECT_TRUE(client->is_online);
        EXPECT_EQ(client->uid, user_id);
        ASSERT_TRUE(client->session_id.has_value());
        EXPECT_EQ(client->session_id->size(), 40);

        // The id is the one the server issued: the next call carries it as cookie.
        server.clear_requests();
        ASSERT_TRUE(client->get_config().has_value());
        EXPECT_EQ(server.requests().last().session_cookie, client->session_id);
    }
}

TEST_F(SessionTest, SignInSendsTheJsonRpcCallOnce)
{
    auto client = make_client();
    ASSERT_TRUE(client->authenticate());
    const QList<FakeRequest> sent = server.requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].path, QStringLiteral("/web/session/authenticate"));
    EXPECT_EQ(sent[0].content_type, QStringLiteral("application/json"));
    EXPECT_EQ(sent[0].body,
              QJsonDocument::fromJson(
                  json(R"({"jsonrpc":"2.0","method":"call","id":null,)"
                       R"("params":{"db":"odoo","login":"demo","password":"secret"}})"))
                  .object());
}

TEST_F(SessionTest, TrailingSlashesOfTheServerUrlAreDropped)
{
    OdooAPI client(server.url() + QStringLiteral("///"), QStringLiteral("demo"),
                   QStringLiteral("secret"));
    EXPECT_EQ(client.server_url, server.url());
    ASSERT_TRUE(client.authenticate());
    EXPECT_TRUE(client.check_connection());
    for (const FakeRequest& request : server.requests()) {
        EXPECT_FALSE(request.path.startsWith(QStringLiteral("//"))) << request.path.toStdString();
    }
}

// Answers the server may give to sign-in that are not a success: the client
// stays signed out and its online flag keeps the value the probe gave it.
TEST_F(SessionTest, RejectedSignInChangesNothing)
{
    struct Case {
        const char* name;
        QByteArray answer; // empty: the real server's answer to a wrong password
    };
    const Case cases[] = {
        {"wrong password", {}},
        {"uid without any session id", json(R"({"jsonrpc":"2.0","id":null,"result":{"uid":7}})")},
        {"uid 0", json(R"({"jsonrpc":"2.0","id":null,"result":{"uid":0,"session_id":"abc"}})")},
        {"uid false",
         json(R"({"jsonrpc":"2.0","id":null,"result":{"uid":false,"session_id":"a"}})")},
        {"uid as words",
         json(R"({"jsonrpc":"2.0","id":null,"result":{"uid":"seven","session_id":"a"}})")},
        {"uid beyond 64 bits",
         json(R"({"jsonrpc":"2.0","id":null,"result":{"uid":1e300,"session_id":"a"}})")},
        {"fractional uid",
         json(R"({"jsonrpc":"2.0","id":null,"result":{"uid":7.5,"session_id":"a"}})")},
        {"result is a list", json(R"({"jsonrpc":"2.0","id":null,"result":[7]})")},
        {"result null", json(R"({"jsonrpc":"2.0","id":null,"result":null})")},
        {"answer is a list", json(R"([{"result":{"uid":7,"session_id":"a"}}])")},
        {"error member", json(R"({"jsonrpc":"2.0","id":null,"error":{"code":200}})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client =
            make_client(c.answer.isEmpty() ? QStringLiteral("wrong") : QStringLiteral("secret"));
        ASSERT_TRUE(client->check_connection());
        if (!c.answer.isEmpty()) {
            server.inject(QStringLiteral("/web/session/authenticate"), FakeFault::raw(c.answer));
        }
        EXPECT_FALSE(client->authenticate());
        EXPECT_TRUE(client->is_online);
        EXPECT_FALSE(client->uid.has_value());
        EXPECT_FALSE(client->session_id.has_value());
    }
}

TEST_F(SessionTest, SignInReadsAUidInDigits)
{
    auto client = make_client();
    server.inject(QStringLiteral("/web/session/authenticate"),
                  FakeFault::raw(json(
                      R"({"jsonrpc":"2.0","id":null,"result":{"uid":"7","session_id":"a"}})")));
    EXPECT_TRUE(client->authenticate());
    EXPECT_EQ(client->uid, 7);
}

TEST_F(SessionTest, SignInThatFailsInTransportOrParsingGoesOffline)
{
    const FakeFault faults[] = {
        FakeFault::http_status(502, "<html><body>Bad Gateway</body></html>"),
        FakeFault::raw("{\"jsonrpc\":\"2.0\",\"result\":{\"uid\":", "application/json"),
        FakeFault::drop(),
    };
    for (const FakeFault& fault : faults) {
        auto client = make_client();
        ASSERT_TRUE(client->check_connection());
        server.inject(QStringLiteral("/web/session/authenticate"), fault);
        EXPECT_FALSE(client->authenticate());
        EXPECT_FALSE(client->is_online);
        EXPECT_FALSE(client->uid.has_value());
    }
}

TEST_F(SessionTest, ProbeCountsOnlyTheFinalStatus200Or303)
{
    struct Case {
        const char* name;
        std::optional<FakeFault> fault;
        bool redirects;
        bool online;
    };
    const Case cases[] = {
        {"selector page", std::nullopt, false, true},
        {"selector redirects to the login page", std::nullopt, true, true},
        {"303 without a target", FakeFault::raw("", "text/html", 303), false, true},
        {"404", FakeFault::http_status(404), false, false},
        {"500", FakeFault::http_status(500), false, false},
        {"503", FakeFault::http_status(503), false, false},
        {"connection dropped", FakeFault::drop(), false, false},
    };
    auto client = signed_in_client(); // starts online
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.set_selector_redirects(c.redirects);
        if (c.fault) {
            server.inject(QStringLiteral("/web/database/selector"), *c.fault);
        }
        EXPECT_EQ(client->check_connection(), c.online);
        EXPECT_EQ(client->is_online, c.online);
        client->is_online = !c.online; // the next probe must set it, not keep it
    }
}

TEST_F(SessionTest, ProbeGoesOutsideTheSession)
{
    auto client = signed_in_client();
    ASSERT_TRUE(client->check_connection());
    const QList<FakeRequest> probes = server.requests_to(QStringLiteral("/web/database/selector"));
    ASSERT_EQ(probes.size(), 1);
    EXPECT_EQ(probes[0].method, QStringLiteral("GET"));
    EXPECT_FALSE(probes[0].session_cookie.has_value());
    // The probe's answer carries an anonymous session cookie; it must not
    // replace the signed-in session.
    ASSERT_TRUE(client->check_connection());
    EXPECT_FALSE(server.requests_to(QStringLiteral("/web/database/selector"))[1].session_cookie);
    EXPECT_TRUE(client->get_config().has_value());
}

TEST_F(SessionTest, ProbeOfARefusedPortIsOfflineWithoutRetries)
{
    OdooAPI client(QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()),
                   QStringLiteral("demo"), QStringLiteral("secret"));
    client.is_online = true;
    ApiLogCapture log;
    EXPECT_FALSE(client.check_connection());
    EXPECT_FALSE(client.is_online);
    EXPECT_TRUE(log.lines_starting(QStringLiteral("DEBUG Attempt")).isEmpty());
}

TEST_F(SessionTest, CallApiSendsTheShortEnvelopeWithTheSessionCookie)
{
    auto client = signed_in_client();
    const std::optional<QJsonValue> result =
        OdooApiTestAccess::call_api(*client, QStringLiteral("/api/time-tracking/config"),
                                    QJsonObject{{QStringLiteral("x"), 1}});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toObject().value(QStringLiteral("success")), QJsonValue(true));

    const QList<FakeRequest> sent = server.requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].path, QStringLiteral("/api/time-tracking/config"));
    EXPECT_EQ(sent[0].content_type, QStringLiteral("application/json"));
    EXPECT_EQ(sent[0].session_cookie, client->session_id);
    EXPECT_EQ(sent[0].body,
              QJsonDocument::fromJson(json(R"({"jsonrpc":"2.0","params":{"x":1}})")).object());

    // Without data the params are an empty map.
    client->get_active_session();
    EXPECT_EQ(server.requests().last().body,
              QJsonDocument::fromJson(json(R"({"jsonrpc":"2.0","params":{}})")).object());
}

TEST_F(SessionTest, CallApiWhileOfflineSendsNothing)
{
    auto client = signed_in_client();
    client->is_online = false;
    EXPECT_FALSE(client->get_active_session().has_value());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SessionTest, CallApiLogsAnswersWithoutResult)
{
    struct Case {
        const char* name;
        std::optional<FakeFault> fault;
        bool expire;
        const char* logged; // the start of the one logged line; nullptr: none
    };
    const Case cases[] = {
        {"Odoo error",
         FakeFault::odoo_error(QStringLiteral("odoo.exceptions.UserError"),
                               QStringLiteral("No task")),
         false, "ERROR API Error (/api/time-tracking/start): {\"error\":{\"code\":200"},
        {"expired session", std::nullopt, true,
         "ERROR API Error (/api/time-tracking/start): {\"error\":{\"code\":100"},
        {"no result member", FakeFault::raw(R"({"jsonrpc":"2.0","id":null})"), false,
         "ERROR API Error (/api/time-tracking/start): {\"id\":null,\"jsonrpc\":\"2.0\"}"},
        {"answer is a list", FakeFault::raw(R"([1,2])"), false,
         "ERROR API Error (/api/time-tracking/start): [1,2]"},
        {"null result", FakeFault::raw(R"({"jsonrpc":"2.0","id":null,"result":null})"), false,
         nullptr},
        {"HTML 502", FakeFault::http_status(502), false,
         "ERROR API Call Failed (/api/time-tracking/start): Invalid JSON answer (HTTP 502)"},
        {"200 non-JSON", FakeFault::raw("OK", "text/plain"), false,
         "ERROR API Call Failed (/api/time-tracking/start): Invalid JSON answer (HTTP 200)"},
        {"truncated JSON", FakeFault::raw(R"({"jsonrpc":"2.0","result":{"succ)"), false,
         "ERROR API Call Failed (/api/time-tracking/start): Invalid JSON answer"},
        {"dropped connection", FakeFault::drop(), false,
         "ERROR API Call Failed (/api/time-tracking/start): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = signed_in_client();
        if (c.fault) {
            server.inject(QStringLiteral("/api/time-tracking/start"), *c.fault);
        }
        if (c.expire) {
            server.expire_sessions();
        }
        ApiLogCapture log;
        EXPECT_FALSE(
            OdooApiTestAccess::call_api(*client, QStringLiteral("/api/time-tracking/start"))
                .has_value());
        EXPECT_TRUE(client->is_online); // call_api never changes it
        const QStringList errors = log.lines_starting(QStringLiteral("ERROR"));
        if (c.logged) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(QString::fromUtf8(c.logged)))
                << errors[0].toStdString();
        } else {
            EXPECT_TRUE(errors.isEmpty());
        }
    }
}

TEST_F(SessionTest, CallApiReturnsAnyJsonResult)
{
    auto client = signed_in_client();
    const char* answers[] = {R"({"result":[1,"two"]})", R"({"result":false})", R"({"result":0})",
                             R"({"result":"text"})"};
    for (const char* answer : answers) {
        server.inject(QStringLiteral("/x"), FakeFault::raw(answer));
        const auto result = OdooApiTestAccess::call_api(*client, QStringLiteral("/x"));
        ASSERT_TRUE(result.has_value()) << answer;
        EXPECT_EQ(*result,
                  QJsonDocument::fromJson(answer).object().value(QStringLiteral("result")));
    }
}

} // namespace

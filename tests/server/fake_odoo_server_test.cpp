// The fake Odoo server itself: every other suite trusts it to answer as Odoo does.
#include "tools/fake_odoo/fake_odoo_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject parse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

QJsonValue value(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

class FakeOdooServerTest : public ::testing::Test {
protected:
    FakeOdooServerTest() : http("127.0.0.1", server.port())
    {
        uid = server.add_user(QStringLiteral("demo"), QStringLiteral("secret"),
                              QStringLiteral("Demo"));
        project = server.add_project(QStringLiteral("Website"));
        task = server.add_task(QStringLiteral("Design"), project, {uid});
    }

    // Signs in and keeps the session cookie for later posts.
    void sign_in()
    {
        const auto res = post("/web/session/authenticate",
                              R"({"jsonrpc":"2.0","method":"call","id":null,
                                  "params":{"db":"odoo","login":"demo","password":"secret"}})");
        ASSERT_TRUE(res);
        const std::string cookie = res->get_header_value("Set-Cookie");
        ASSERT_EQ(cookie.rfind("session_id=", 0), 0u) << cookie;
        session = cookie.substr(0, cookie.find(';'));
    }

    httplib::Result post(const char* path, const std::string& body,
                         const char* type = "application/json")
    {
        httplib::Headers headers;
        if (!session.empty()) {
            headers.emplace("Cookie", session);
        }
        return http.Post(path, headers, body, type);
    }

    // `result` of a call_kw, or the error's data.name as text.
    QJsonValue call_kw(const char* model, const char* method, const char* args, const char* kwargs)
    {
        const std::string body =
            std::string(R"({"jsonrpc":"2.0","method":"call","id":7,"params":{"model":")") + model +
            R"(","method":")" + method + R"(","args":)" + args + R"(,"kwargs":)" + kwargs + "}}";
        const std::string path = std::string("/web/dataset/call_kw/") + model + "/" + method;
        const auto res = post(path.c_str(), body);
        const QJsonObject answer = parse(res->body);
        EXPECT_EQ(answer.value(QStringLiteral("id")), QJsonValue(7));
        if (answer.contains(QStringLiteral("error"))) {
            const QJsonObject data = answer.value(QStringLiteral("error"))
                                         .toObject()
                                         .value(QStringLiteral("data"))
                                         .toObject();
            return QString(data.value(QStringLiteral("name")).toString() + QStringLiteral(": ") +
                           data.value(QStringLiteral("message")).toString());
        }
        return answer.value(QStringLiteral("result"));
    }

    QJsonObject endpoint(const char* name, const char* params)
    {
        const auto res = post((std::string("/api/time-tracking/") + name).c_str(),
                              std::string(R"({"jsonrpc":"2.0","params":)") + params + "}");
        return parse(res->body).value(QStringLiteral("result")).toObject();
    }

    // The id of the entry a start with these params made.
    qint64 started(const char* params)
    {
        return endpoint("start", params)
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("entry_id"))
            .toInt();
    }

    FakeOdooServer server;
    httplib::Client http;
    std::string session;
    qint64 uid = 0;
    qint64 project = 0;
    qint64 task = 0;
};

TEST_F(FakeOdooServerTest, RefusesWhatOdooRefuses)
{
    sign_in();
    const auto wrong_type = post("/api/time-tracking/active", R"({"params":{}})", "text/plain");
    EXPECT_EQ(wrong_type->status, 400);
    EXPECT_NE(wrong_type->get_header_value("Content-Type").find("text/html"), std::string::npos);

    const auto not_json = post("/api/time-tracking/active", "{params:");
    EXPECT_EQ(not_json->status, 400);
    EXPECT_NE(not_json->body.find("Invalid JSON data"), std::string::npos);

    EXPECT_EQ(post("/web/nothing", "{}")->status, 404);

    session.clear();
    const auto expired =
        post("/api/time-tracking/active", R"({"jsonrpc":"2.0","id":5,"params":{}})");
    EXPECT_EQ(expired->status, 200);
    EXPECT_EQ(parse(expired->body), value(R"({"jsonrpc":"2.0","id":null,"error":{"code":100,
        "message":"Odoo Session Expired","data":{"name":"odoo.http.SessionExpiredException",
        "message":"Session expired","arguments":["Session expired"],"context":{},
        "debug":"Traceback (most recent call last):\n  ...\nodoo.http.SessionExpiredException: Session expired"}}})")
                                        .toObject());
}

TEST_F(FakeOdooServerTest, SignInRotatesTheSession)
{
    sign_in();
    const std::string first = session;
    sign_in(); // sent with the first cookie
    EXPECT_NE(session, first);
    EXPECT_TRUE(endpoint("active", "{}").contains(QStringLiteral("success")));
    session = first;
    EXPECT_TRUE(endpoint("active", "{}").isEmpty()); // expired

    session.clear();
    const auto denied =
        post("/web/session/authenticate",
             R"({"jsonrpc":"2.0","id":1,"params":{"db":"odoo","login":"demo","password":"x"}})");
    EXPECT_EQ(denied->get_header_value("Set-Cookie"), "");
    EXPECT_EQ(parse(denied->body)
                  .value(QStringLiteral("error"))
                  .toObject()
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("name")),
              QJsonValue(QStringLiteral("odoo.exceptions.AccessDenied")));
}

TEST_F(FakeOdooServerTest, SearchReadHonoursDomainFieldsOrderAndLimit)
{
    for (const char* start :
         {"2026-06-15 08:00:00", "2026-06-15 09:00:00", "2026-06-14 23:00:00"}) {
        server.add_entry({0, uid, task, project, QString::fromLatin1(start), QString(), QString(),
                          0, QString()});
    }
    server.add_entry({0, uid + 1, 0, 0, QStringLiteral("2026-06-15 10:00:00"), QString(), QString(),
                      0, QString()});
    sign_in();
    struct Case {
        const char* domain;
        const char* kwargs;
        const char* result;
    };
    const Case cases[] = {
        {R"([["user_id","=",2]])", R"({"fields":["start_time"],"order":"start_time desc"})",
         R"([{"id":2,"start_time":"2026-06-15 09:00:00"},{"id":1,"start_time":"2026-06-15 08:00:00"},
             {"id":3,"start_time":"2026-06-14 23:00:00"}])"},
        {R"([["user_id","=",2],["start_time",">=","2026-06-15 00:00:00"]])",
         R"({"fields":["end_time"],"limit":1,"order":"start_time"})",
         R"([{"id":1,"end_time":false}])"},
        {R"([["start_time","<=","2026-06-15 08:00:00"],["user_id","!=",3]])",
         R"({"fields":["id"]})", R"([{"id":1},{"id":3}])"},
        {R"([["id","in",[2,4]]])", R"({"fields":["task_id","project_id"]})",
         R"([{"id":2,"task_id":[1,"Design"],"project_id":[1,"Website"]},
             {"id":4,"task_id":false,"project_id":false}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.domain);
        EXPECT_EQ(call_kw("time.tracking.entry", "search_read",
                          (std::string("[") + c.domain + "]").c_str(), c.kwargs),
                  value(c.result));
    }
    EXPECT_EQ(call_kw("project.task", "search_read", R"([[["user_ids","in",[2]]]])",
                      R"({"fields":["name","project_id"],"limit":50,"order":"write_date desc"})"),
              value(R"([{"id":1,"name":"Design","project_id":[1,"Website"]}])"));
}

TEST_F(FakeOdooServerTest, SearchReadRejectsWhatOdooRejects)
{
    sign_in();
    server.set_screenshot_thumbnail_field(false);
    const struct {
        const char* model;
        const char* args;
        const char* kwargs;
        const char* error;
    } cases[] = {
        {"time.tracking.screenshot", "[[]]", R"({"fields":["image_thumbnail"]})",
         "builtins.ValueError: Invalid field 'image_thumbnail' on model "
         "'time.tracking.screenshot'"},
        {"time.tracking.entry", R"([[["start_time",">=","2026-06-15T00:00:00"]]])", "{}",
         "builtins.ValueError: time data '2026-06-15T00:00:00' does not match format '%Y-%m-%d "
         "%H:%M:%S'"},
        {"time.tracking.entry", R"([[["colour","=",1]]])", "{}",
         "builtins.ValueError: Invalid field 'colour' on model 'time.tracking.entry'"},
        {"time.tracking.entry", "[[]]", R"({"order":"start_time sideways"})",
         "builtins.ValueError: Invalid \"order\" specified (start_time sideways)."},
        {"res.partner", "[[]]", "{}", "builtins.KeyError: res.partner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(call_kw(c.model, "search_read", c.args, c.kwargs),
                  QJsonValue(QString::fromUtf8(c.error)));
    }
}

TEST_F(FakeOdooServerTest, EntriesFollowStartPatchAndStop)
{
    sign_in();
    const QJsonObject first = endpoint("start", R"({"task_id":1})");
    ASSERT_EQ(first.value(QStringLiteral("success")), QJsonValue(true));
    const qint64 first_id =
        first.value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id")).toInt();
    EXPECT_EQ(server.entry(first_id)->project_id, project); // taken from the task

    // A second start closes the running entry.
    const QJsonObject second = endpoint("start", "{}");
    const qint64 second_id =
        second.value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id")).toInt();
    EXPECT_FALSE(server.entry(first_id)->end_time.isEmpty());
    EXPECT_EQ(endpoint("active", "{}")
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("entry_id")),
              QJsonValue(second_id));
    EXPECT_EQ(endpoint("patch", (R"({"entry_id":)" + std::to_string(second_id) +
                                 R"(,"task_id":1,"project_id":null})")
                                    .c_str())
                  .value(QStringLiteral("success")),
              QJsonValue(true));
    EXPECT_EQ(server.entry(second_id)->task_id, task);

    const std::string id = std::to_string(second_id);
    EXPECT_EQ(endpoint("stop",
                       (R"({"entry_id":)" + id + R"(,"end_time":"2000-01-01 00:00:00"})").c_str()),
              value(R"({"success":false,"error":"end_time is before the entry's start_time"})")
                  .toObject());
    EXPECT_EQ(endpoint("stop", (R"({"entry_id":)" + id + R"(,"productivity":70})").c_str())
                  .value(QStringLiteral("success")),
              QJsonValue(true));
    EXPECT_EQ(server.entry(second_id)->productivity, 70);
    // As the module does, a second stop is refused.
    EXPECT_EQ(endpoint("stop", (R"({"entry_id":)" + id + "}").c_str()),
              value(R"({"success":false,"error":"Time entry is already stopped"})").toObject());
    EXPECT_EQ(endpoint("active", "{}").value(QStringLiteral("success")), QJsonValue(false));
    EXPECT_EQ(endpoint("stop", R"({"entry_id":999})").value(QStringLiteral("success")),
              QJsonValue(false));
    EXPECT_EQ(endpoint("start", R"({"task_id":999})").value(QStringLiteral("success")),
              QJsonValue(false));
}

// The replay of an older session (a start dated before the running entry)
// leaves the running entry alone; a start dated later closes it there.
TEST_F(FakeOdooServerTest, AnOlderStartLeavesTheRunningEntryRunning)
{
    sign_in();
    const qint64 live = started(R"({"start_time":"2026-01-15 10:00:00"})");
    const qint64 replayed = started(R"({"start_time":"2026-01-15 08:00:00"})");
    EXPECT_TRUE(server.entry(live)->end_time.isEmpty());
    EXPECT_TRUE(server.entry(replayed)->end_time.isEmpty());
    EXPECT_EQ(endpoint("active", "{}")
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("entry_id")),
              QJsonValue(live));

    const qint64 later = started(R"({"start_time":"2026-01-15 11:00:00"})");
    EXPECT_EQ(server.entry(live)->end_time, QStringLiteral("2026-01-15 11:00:00"));
    EXPECT_EQ(server.entry(replayed)->end_time, QStringLiteral("2026-01-15 11:00:00"));
    EXPECT_TRUE(server.entry(later)->end_time.isEmpty());
}

// Without the one-running-entry rule a later start leaves the earlier entries
// running side by side; active answers the one that began last.
TEST_F(FakeOdooServerTest, EntriesRunSideBySideWhenStartsDoNotClose)
{
    server.set_closes_running_at_start(false);
    sign_in();
    const qint64 first = started(R"({"start_time":"2026-01-15 10:00:00"})");
    const qint64 second = started(R"({"start_time":"2026-01-15 11:00:00"})");
    EXPECT_TRUE(server.entry(first)->end_time.isEmpty());
    EXPECT_TRUE(server.entry(second)->end_time.isEmpty());
    EXPECT_EQ(endpoint("active", "{}")
                  .value(QStringLiteral("data"))
                  .toObject()
                  .value(QStringLiteral("entry_id")),
              QJsonValue(second));
}

// An entry the server closed when a later one started takes its session's own
// stop once, when that ends it no later; an entry closed by a stop takes none.
TEST_F(FakeOdooServerTest, AStopEndsAnEntryClosedByALaterStartAtItsRealEnd)
{
    sign_in();
    const qint64 earlier = started(R"({"start_time":"2026-01-15 08:00:00"})");
    const qint64 later = started(R"({"start_time":"2026-01-15 09:00:00"})");
    ASSERT_EQ(server.entry(earlier)->end_time, QStringLiteral("2026-01-15 09:00:00"));
    const char* already = R"({"success":false,"error":"Time entry is already stopped"})";
    const struct {
        qint64 entry;
        const char* end_time; // nullptr: none sent
        const char* refusal;  // nullptr: success
        const char* end_after;
    } cases[] = {
        {earlier, "2026-01-15 09:30:00", already, "2026-01-15 09:00:00"},
        {earlier, nullptr, already, "2026-01-15 09:00:00"},
        {earlier, "2026-01-15 07:00:00",
         R"({"success":false,"error":"end_time is before the entry's start_time"})",
         "2026-01-15 09:00:00"},
        {earlier, "2026-01-15 08:30:00", nullptr, "2026-01-15 08:30:00"},
        {earlier, "2026-01-15 08:10:00", already, "2026-01-15 08:30:00"},
        {later, "2026-01-15 09:40:00", nullptr, "2026-01-15 09:40:00"},
        {later, "2026-01-15 09:20:00", already, "2026-01-15 09:40:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " " + (c.end_time ? c.end_time : "none"));
        const std::string params =
            R"({"entry_id":)" + std::to_string(c.entry) +
            (c.end_time ? std::string(R"(,"end_time":")") + c.end_time + "\"" : std::string()) +
            "}";
        const QJsonObject result = endpoint("stop", params.c_str());
        if (c.refusal) {
            EXPECT_EQ(result, value(c.refusal).toObject());
        } else {
            EXPECT_EQ(result.value(QStringLiteral("success")), QJsonValue(true));
        }
        EXPECT_EQ(server.entry(c.entry)->end_time.toStdString(), c.end_after);
    }
}

TEST_F(FakeOdooServerTest, ScreenshotsAreStoredListedAndDeleted)
{
    QList<qint64> saved;
    QList<qint64> removed;
    server.set_listener({{},
                         [&](const FakeScreenshot& s) { saved.append(s.id); },
                         [&](qint64 id) { removed.append(id); }});
    sign_in();
    const QJsonObject started = endpoint("start", "{}");
    const std::string entry = std::to_string(
        started.value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id")).toInt());
    const struct {
        ScreenshotIdMember member;
        const char* data;
    } cases[] = {{ScreenshotIdMember::ScreenshotId, R"({"screenshot_id":1})"},
                 {ScreenshotIdMember::Id, R"({"id":2})"},
                 {ScreenshotIdMember::None, R"({})"}};
    for (const auto& c : cases) {
        server.set_screenshot_id_member(c.member);
        const QJsonObject result = endpoint(
            "screenshot",
            (R"({"entry_id":)" + entry +
             R"(,"image_data":"SU1H","force":true,"metadata":{"active_window":{"title":"Ed","app":"e"},"activity":{"mouse":1,"keyboard":2}}})")
                .c_str());
        EXPECT_EQ(result.value(QStringLiteral("data")), value(c.data));
    }
    EXPECT_EQ(endpoint("screenshot",
                       (R"({"entry_id":)" + entry + R"(,"image_data":"not base64!"})").c_str())
                  .value(QStringLiteral("success")),
              QJsonValue(false));
    EXPECT_EQ(saved, (QList<qint64>{1, 2, 3}));

    EXPECT_EQ(
        call_kw(
            "time.tracking.screenshot", "search_read",
            (R"([[["entry_id","=",)" + entry + "]]]").c_str(),
            R"({"fields":["id","active_window","activity_data","image_thumbnail"],"limit":1,"order":"create_date desc, id desc"})"),
        value(
            R"([{"id":3,"active_window":"Ed","activity_data":"{\"keyboard\":2,\"mouse\":1}","image_thumbnail":"SU1H"}])"));
    EXPECT_EQ(call_kw("time.tracking.screenshot", "unlink", "[[1,3]]", "{}"), QJsonValue(true));
    EXPECT_EQ(removed, (QList<qint64>{1, 3}));
    ASSERT_EQ(server.screenshots().size(), 1);
    EXPECT_EQ(server.screenshots()[0].id, 2);
}

TEST_F(FakeOdooServerTest, LogsEveryRequestAndAppliesFaultsInOrder)
{
    sign_in();
    server.inject(QStringLiteral("/api/time-tracking/active"), FakeFault::http_status(502));
    server.inject(QStringLiteral("*"), FakeFault::odoo_error().repeat(2));
    EXPECT_EQ(post("/api/time-tracking/active", R"({"params":{}})")->status, 502);
    EXPECT_TRUE(parse(post("/api/time-tracking/config", R"({"id":3,"params":{}})")->body)
                    .contains(QStringLiteral("error")));
    EXPECT_TRUE(parse(post("/api/time-tracking/active", R"({"params":{}})")->body)
                    .contains(QStringLiteral("error")));
    EXPECT_TRUE(parse(post("/api/time-tracking/active", R"({"params":{}})")->body)
                    .contains(QStringLiteral("result")));

    const QList<FakeRequest> log = server.requests();
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[2].path, QStringLiteral("/api/time-tracking/config"));
    EXPECT_EQ(log[2].body.value(QStringLiteral("id")), QJsonValue(3));
    EXPECT_EQ(log[2].content_type, QStringLiteral("application/json"));
    EXPECT_EQ(QStringLiteral("session_id=") + log[2].session_cookie.value_or(QString()),
              QString::fromStdString(session));
    EXPECT_FALSE(log[0].session_cookie.has_value());
    EXPECT_EQ(server.requests_to(QStringLiteral("/api/time-tracking/active")).size(), 3);
}

// The hostile answers: generated streams arrive exactly as described, a
// dripped answer is the normal one, and an answered uid replaces the user's
// while the session stays theirs.
TEST_F(FakeOdooServerTest, HostileAnswersAreWhatTheySay)
{
    sign_in();
    const QJsonObject record{{QStringLiteral("id"), 4},
                             {QStringLiteral("name"), QStringLiteral("T")}};
    const struct {
        const char* name;
        FakeFault fault;
        QJsonArray expected;
    } streams[] = {
        {"records beyond any limit", FakeFault::many_records(record, 3),
         QJsonArray{record, record, record}},
        {"no records", FakeFault::many_records(record, 0), QJsonArray{}},
        {"one long text", FakeFault::long_text_record(record, QStringLiteral("note"), 70'000),
         QJsonArray{QJsonObject{{QStringLiteral("note"), QString(70'000, QLatin1Char('x'))},
                                {QStringLiteral("id"), 4},
                                {QStringLiteral("name"), QStringLiteral("T")}}}},
    };
    for (const auto& c : streams) {
        server.inject(QStringLiteral("/api/time-tracking/active"), c.fault);
        const auto res = post("/api/time-tracking/active", R"({"params":{}})");
        EXPECT_EQ(res->status, 200) << c.name;
        EXPECT_EQ(parse(res->body).value(QStringLiteral("result")).toArray(), c.expected) << c.name;
    }

    const std::string plain = post("/api/time-tracking/config", R"({"id":3,"params":{}})")->body;
    server.inject(QStringLiteral("/api/time-tracking/config"), FakeFault::drip(1));
    EXPECT_EQ(post("/api/time-tracking/config", R"({"id":3,"params":{}})")->body, plain);

    server.set_answered_uid(QJsonValue(-2));
    const auto signed_in = post("/web/session/authenticate",
                                R"({"params":{"db":"odoo","login":"demo","password":"secret"}})");
    EXPECT_EQ(parse(signed_in->body)
                  .value(QStringLiteral("result"))
                  .toObject()
                  .value(QStringLiteral("uid")),
              QJsonValue(-2));
    EXPECT_NE(signed_in->get_header_value("Set-Cookie").find("session_id="), std::string::npos);
}

TEST_F(FakeOdooServerTest, StoppedServerRefusesConnections)
{
    server.stop();
    EXPECT_FALSE(server.is_listening());
    EXPECT_FALSE(http.Get("/web/database/selector"));
    httplib::Client other("127.0.0.1", FakeOdooServer::unused_port());
    EXPECT_FALSE(other.Get("/web/database/selector"));
}

// Two servers sharing a port would split the connections between them, so a
// client's session would seem to expire at random: the second one must fail.
TEST(FakeOdooServerPort, TakenPortIsNotShared)
{
    FakeOdooServer first;
    FakeOdooServer::Options options;
    options.port = first.port();
    FakeOdooServer second(options);
    EXPECT_TRUE(first.is_listening());
    EXPECT_FALSE(second.is_listening());
}

} // namespace

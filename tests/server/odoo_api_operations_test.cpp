// The time-tracking operations and model queries of the client.
#include "core/clock.h"
#include "tests/server/server_fixture.h"
#include "tests/support/manual_clock.h"

#include <cstdlib>
#include <ctime>
#include <QJsonDocument>

namespace {

QJsonValue parse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

QDateTime utc(const char* text)
{
    QDateTime when = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
    when.setTimeSpec(Qt::UTC);
    return when;
}

// Runs the test in a fixed time zone, restoring the previous one afterwards.
class ZoneGuard final {
public:
    explicit ZoneGuard(const char* zone)
    {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard()
    {
        had_ ? setenv("TZ", old_.c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

class OperationsTest : public ServerTest {
protected:
    OperationsTest() : zone("UTC"), clock(utc("2026-06-15T10:00:10.600"))
    {
        project = server.add_project(QStringLiteral("Website"));
        task = server.add_task(QStringLiteral("Landing page"), project, {user_id});
    }

    qint64 add_entry(const char* start, const char* end, qint64 task_id = 0,
                     const char* description = "")
    {
        FakeEntry entry;
        entry.user_id = user_id;
        entry.task_id = task_id;
        entry.start_time = QString::fromLatin1(start);
        entry.end_time = QString::fromLatin1(end);
        entry.description = QString::fromLatin1(description);
        return server.add_entry(entry);
    }

    QJsonObject last_params(const QString& path) const
    {
        const QList<FakeRequest> sent = server.requests_to(path);
        return sent.isEmpty() ? QJsonObject() : sent.last().params;
    }

    ZoneGuard zone;
    agent_clock::ManualClock clock;
    qint64 project = 0;
    qint64 task = 0;
};

const QString start_path = QStringLiteral("/api/time-tracking/start");
const QString patch_path = QStringLiteral("/api/time-tracking/patch");
const QString stop_path = QStringLiteral("/api/time-tracking/stop");

TEST_F(OperationsTest, QueriesSendNothingWhenOfflineOrSignedOut)
{
    for (const bool signed_in : {false, true}) {
        auto client = signed_in ? signed_in_client() : make_client();
        client->is_online = !signed_in; // signed out but online, or signed in but offline
        server.clear_requests();
        EXPECT_TRUE(client->get_user_tasks().isEmpty());
        EXPECT_EQ(client->get_today_stats(), 0);
        EXPECT_TRUE(client->get_today_tasks_stats().isEmpty());
        EXPECT_TRUE(client->get_recent_screenshots_server(24).isEmpty());
        EXPECT_FALSE(client->get_screenshot_image(1).has_value());
        if (signed_in) {
            EXPECT_FALSE(client->get_config().has_value());
            EXPECT_FALSE(client->get_active_session().has_value());
            EXPECT_FALSE(client->start_tracking(task, project).has_value());
            EXPECT_FALSE(client->stop_tracking(1, 50).has_value());
            EXPECT_EQ(client->upload_screenshot(1, QStringLiteral("AAAA")),
                      parse(R"({"success":false,"error":"Offline"})").toObject());
        }
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(OperationsTest, UserTasksQueryAsksForTheUsersNewestTasks)
{
    const qint64 other =
        server.add_user(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("X"));
    server.add_task(QStringLiteral("Not mine"), project, {other});
    server.add_task(QStringLiteral("Loose"), 0, {user_id, other},
                    QStringLiteral("2030-01-01 00:00:00"));
    auto client = signed_in_client();

    const QJsonArray tasks = client->get_user_tasks();
    EXPECT_EQ(tasks, parse(R"([{"id":3,"name":"Loose","project_id":false},
                              {"id":1,"name":"Landing page","project_id":[1,"Website"]}])")
                         .toArray());
    const FakeRequest sent = server.requests().last();
    EXPECT_EQ(sent.path, QStringLiteral("/web/dataset/call_kw/project.task/search_read"));
    EXPECT_EQ(sent.body, parse(R"({"jsonrpc":"2.0","method":"call","id":1781517610,
        "params":{"model":"project.task","method":"search_read",
                  "args":[[["user_ids","in",[2]]]],
                  "kwargs":{"fields":["id","name","project_id"],"limit":50,"order":"write_date desc"}}})")
                             .toObject());
}

TEST_F(OperationsTest, TodayCountsEntriesFromTheCutoffAndRunningOnesUntilNow)
{
    add_entry("2026-06-14 23:00:00", "");                    // before midnight, still running
    add_entry("2026-06-15 08:00:00", "2026-06-15 08:30:00"); // 1800 s
    add_entry("2026-06-15 10:00:00", "", task);              // running: 10.6 s
    add_entry("2026-06-15 10:00:00", "", task);              // running: 10.6 s
    auto client = signed_in_client();

    // Fractions add up before the total is cut; the per-task figures cut now first.
    EXPECT_EQ(client->get_today_stats(), 1800 + 21);
    const QMap<qint64, ServerTaskStat> stats = client->get_today_tasks_stats();
    ASSERT_EQ(stats.keys(), (QList<qint64>{0, task}));
    EXPECT_EQ(stats[task].name, QStringLiteral("Landing page"));
    EXPECT_EQ(stats[task].duration, 20);
    EXPECT_EQ(stats[0].duration, 1800);

    const QJsonArray domain =
        server.requests().last().params.value(QStringLiteral("args")).toArray().at(0).toArray();
    EXPECT_EQ(domain,
              parse(R"([["user_id","=",2],["start_time",">=","2026-06-15 00:00:00"]])").toArray());
}

TEST_F(OperationsTest, TodayCutoffUsesTheOffsetInForceAtLocalMidnight)
{
    struct Case {
        const char* zone;
        const char* now_utc;
        const char* cutoff;
    };
    const Case cases[] = {
        {"Europe/Berlin", "2026-06-15T10:00:00", "2026-06-14 22:00:00"},
        // Clocks go forward at 02:00: midnight was still at +1.
        {"Europe/Berlin", "2026-03-29T10:00:00", "2026-03-28 23:00:00"},
        // Clocks go back at 03:00: midnight was still at +2.
        {"Europe/Berlin", "2026-10-25T10:00:00", "2026-10-24 22:00:00"},
        {"America/New_York", "2026-03-08T23:30:00", "2026-03-08 05:00:00"},
        {"Asia/Kolkata", "2026-06-14T20:00:00", "2026-06-14 18:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.now_utc);
        ZoneGuard zone_of_case(c.zone);
        clock.set(utc(c.now_utc));
        EXPECT_EQ(OdooAPI::today_cutoff_utc(), QString::fromLatin1(c.cutoff));
    }
}

TEST_F(OperationsTest, ServerTimesInsideALocalClockChangeAreRead)
{
    // 02:30 is a UTC time; in Berlin's local time that hour does not exist on
    // this day, which must not make the entry unreadable.
    ZoneGuard berlin("Europe/Berlin");
    clock.set(utc("2026-03-29T10:00:00"));
    add_entry("2026-03-29 02:30:00", "2026-03-29 03:00:00", task);
    auto client = signed_in_client();
    EXPECT_EQ(client->get_today_stats(), 1800);
    EXPECT_EQ(client->get_today_tasks_stats().value(task).duration, 1800);
}

TEST_F(OperationsTest, TaskStatsGroupEntriesWithoutTaskUnderTheFirstName)
{
    struct Case {
        const char* name;
        QList<const char*> descriptions; // each a finished 60 s entry without task
        const char* expected_name;
    };
    const Case cases[] = {
        {"first description wins", {"A", "B"}, "A"},
        {"no description first", {"", "B"}, "No Task"},
        {"description after none", {"A", ""}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOdooServer fresh;
        const qint64 uid = fresh.add_user(QStringLiteral("demo"), QStringLiteral("secret"),
                                          QStringLiteral("Demo"));
        for (const char* description : c.descriptions) {
            fresh.add_entry({0, uid, 0, 0, QStringLiteral("2026-06-15 09:00:00"),
                             QStringLiteral("2026-06-15 09:01:00"),
                             QString::fromLatin1(description), 0, QString()});
        }
        OdooAPI client(fresh.url(), QStringLiteral("demo"), QStringLiteral("secret"));
        ASSERT_TRUE(client.authenticate());
        const QMap<qint64, ServerTaskStat> stats = client.get_today_tasks_stats();
        ASSERT_EQ(stats.keys(), QList<qint64>{0});
        EXPECT_EQ(stats[0].name, QString::fromLatin1(c.expected_name));
        EXPECT_EQ(stats[0].duration, 60 * c.descriptions.size());
    }
}

TEST_F(OperationsTest, UnreadableEntriesGiveNeutralTotals)
{
    const char* answers[] = {
        R"({"result":[{"start_time":"2026-06-15T08:00:00","end_time":false}]})",
        R"({"result":[{"start_time":1781510400,"end_time":false}]})",
        R"({"result":[{"start_time":"2026-06-15 08:00:00","end_time":"soon"}]})",
        R"({"result":[{"start_time":"2026-06-15 08:00:00","end_time":false,"task_id":"7"}]})",
        R"({"result":[{"start_time":"2026-06-15 08:00:00","end_time":false,"task_id":[7]}]})",
        R"({"result":["entry"]})",
        R"({"result":{"start_time":"2026-06-15 08:00:00"}})",
    };
    auto client = signed_in_client();
    const QString path = QStringLiteral("/web/dataset/call_kw/time.tracking.entry/search_read");
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        const bool total_unreadable = !QByteArray(answer).contains("task_id");
        server.inject(path, FakeFault::raw(answer).repeat(2));
        if (total_unreadable) {
            EXPECT_EQ(client->get_today_stats(), 0);
        } else {
            EXPECT_GT(client->get_today_stats(), 0); // the totals do not read task_id
        }
        ApiLogCapture log;
        EXPECT_TRUE(client->get_today_tasks_stats().isEmpty());
        const QStringList errors = log.lines_starting(QStringLiteral("ERROR"));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("ERROR Failed to get task stats: ")));
    }
}

TEST_F(OperationsTest, RecentScreenshotsFallBackToTheFullImage)
{
    const qint64 entry = add_entry("2026-06-15 09:00:00", "2026-06-15 09:30:00", task);
    for (const char* at : {"2026-06-15 09:05:00", "2026-06-15 09:15:00", "2026-06-15 09:10:00"}) {
        server.add_screenshot({0,
                               user_id,
                               entry,
                               QString::fromLatin1(at),
                               QString::fromLatin1(at),
                               QStringLiteral("SU1H"),
                               {},
                               QString(),
                               QString()});
    }
    const QString path =
        QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read");
    for (const bool thumbnails : {true, false}) {
        SCOPED_TRACE(thumbnails ? "with thumbnails" : "without thumbnails");
        server.set_screenshot_thumbnail_field(thumbnails);
        auto client = signed_in_client();
        const QJsonArray shots = client->get_recent_screenshots_server(2);
        ASSERT_EQ(shots.size(), 2);
        EXPECT_EQ(shots[0].toObject().value(QStringLiteral("captured_at")),
                  QJsonValue(QStringLiteral("2026-06-15 09:15:00")));
        const QString image_field =
            thumbnails ? QStringLiteral("image_thumbnail") : QStringLiteral("image");
        EXPECT_EQ(shots[0].toObject().value(image_field), QJsonValue(QStringLiteral("SU1H")));

        const QList<FakeRequest> sent = server.requests_to(path);
        ASSERT_EQ(sent.size(), thumbnails ? 1 : 2);
        const QJsonObject kwargs = sent.last().params.value(QStringLiteral("kwargs")).toObject();
        EXPECT_EQ(kwargs.value(QStringLiteral("fields")).toArray().at(2), QJsonValue(image_field));
        EXPECT_EQ(kwargs.value(QStringLiteral("order")),
                  QJsonValue(QStringLiteral("captured_at desc")));
        EXPECT_EQ(sent.first().body.value(QStringLiteral("id")),
                  sent.last().body.value(QStringLiteral("id")));
    }
}

TEST_F(OperationsTest, ScreenshotImageIsTheFullImageOfOnlyThisUsersShot)
{
    const QByteArray full = QByteArrayLiteral("\xff\xd8 the full image \x00\x01");
    const auto add_shot = [&](qint64 owner) {
        FakeScreenshot shot;
        shot.user_id = owner;
        shot.captured_at = QStringLiteral("2026-06-15 09:05:00");
        shot.image = QString::fromLatin1(full.toBase64());
        shot.thumbnail = QStringLiteral("SU1H");
        return server.add_screenshot(shot);
    };
    const qint64 mine = add_shot(user_id);
    const qint64 theirs = add_shot(
        server.add_user(QStringLiteral("other"), QStringLiteral("pw"), QStringLiteral("Other")));
    auto client = signed_in_client();

    EXPECT_EQ(client->get_screenshot_image(mine), std::optional<QByteArray>(full));
    const QList<FakeRequest> sent = server.requests_to(
        QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].params.value(QStringLiteral("args")),
              parse(QStringLiteral(R"([[["id","=",%1],["user_id","=",%2]]])")
                        .arg(mine)
                        .arg(user_id)
                        .toUtf8()
                        .constData()));
    EXPECT_EQ(sent[0].params.value(QStringLiteral("kwargs")),
              parse(R"({"fields":["image"],"limit":1})"));

    for (const qint64 id : {theirs, theirs + 100}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(client->get_screenshot_image(id).has_value());
    }
}

TEST_F(OperationsTest, StartSendsOnlyWhatIsGivenAndPatchesTheNewEntry)
{
    struct Case {
        const char* name;
        std::optional<qint64> task_id;
        std::optional<qint64> project_id;
        const char* start_params;
        const char* patch_params; // nullptr: no patch
    };
    const Case cases[] = {
        {"task and project", 1, 1, R"({"task_id":1,"project_id":1})",
         R"({"entry_id":1,"task_id":1,"project_id":1})"},
        {"task only", 1, std::nullopt, R"({"task_id":1})",
         R"({"entry_id":2,"task_id":1,"project_id":null})"},
        {"task id 0 counts as none", 0, 1, R"({"project_id":1})",
         R"({"entry_id":3,"task_id":0,"project_id":1})"},
        {"neither", std::nullopt, std::nullopt, R"({})", nullptr},
    };
    auto client = signed_in_client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clear_requests();
        const auto result = client->start_tracking(c.task_id, c.project_id);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value(QStringLiteral("success")), QJsonValue(true));
        EXPECT_EQ(last_params(start_path), parse(c.start_params).toObject());
        const QList<FakeRequest> patches = server.requests_to(patch_path);
        if (c.patch_params) {
            ASSERT_EQ(patches.size(), 1);
            EXPECT_EQ(patches[0].params, parse(c.patch_params).toObject());
        } else {
            EXPECT_TRUE(patches.isEmpty());
        }
    }
}

TEST_F(OperationsTest, StartAnswersThatAreNotAClearSuccessGiveNothing)
{
    const char* answers[] = {
        R"({"result":{"success":false,"error":"Already running"}})",
        R"({"result":{"data":{"entry_id":5}}})",
        R"({"result":{"success":"true","data":{"entry_id":5}}})",
        R"({"result":{"success":true,"data":[5]}})",
        R"({"result":{"success":true,"data":{"entry_id":"5a"}}})",
        R"({"result":{"success":true,"data":{"entry_id":5.5}}})",
        R"({"result":{"success":true,"data":{"entry_id":1e300}}})",
        R"({"result":[{"success":true}]})",
        R"({"error":{"code":200,"message":"Odoo Server Error"}})",
    };
    auto client = signed_in_client();
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        server.clear_requests();
        server.inject(start_path, FakeFault::raw(answer));
        EXPECT_FALSE(client->start_tracking(task, project).has_value());
        EXPECT_TRUE(server.requests_to(patch_path).isEmpty());
    }
    // Started, but without an id: the answer is handed on and nothing is patched.
    server.inject(start_path, FakeFault::raw(R"({"result":{"success":true,"data":{}}})"));
    EXPECT_TRUE(client->start_tracking(task, project).has_value());
    EXPECT_TRUE(server.requests_to(patch_path).isEmpty());
    // An id in digits is an id: the new entry is patched.
    server.inject(start_path,
                  FakeFault::raw(R"({"result":{"success":true,"data":{"entry_id":"7"}}})"));
    EXPECT_TRUE(client->start_tracking(task, project).has_value());
    EXPECT_EQ(last_params(patch_path).value(QStringLiteral("entry_id")), QJsonValue(7));
}

TEST_F(OperationsTest, ReplayedTimesReachTheEntryOnlyWhereTheServerKnowsThem)
{
    for (const bool server_knows : {true, false}) {
        SCOPED_TRACE(server_knows ? "current server" : "older server");
        server.set_accepts_time_params(server_knows);
        auto client = signed_in_client();
        const auto started =
            client->start_tracking(task, project, QStringLiteral("2026-06-15 06:00:00"));
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(last_params(start_path).value(QStringLiteral("start_time")),
                  QJsonValue(QStringLiteral("2026-06-15 06:00:00")));
        const qint64 entry_id = started->value(QStringLiteral("data"))
                                    .toObject()
                                    .value(QStringLiteral("entry_id"))
                                    .toInt();
        const auto stopped =
            client->stop_tracking(entry_id, 40, QStringLiteral("2026-06-15 08:00:00"));
        ASSERT_TRUE(stopped.has_value());
        EXPECT_EQ(stopped->value(QStringLiteral("success")), QJsonValue(true));
        const QJsonObject stop_params{
            {QStringLiteral("entry_id"), entry_id},
            {QStringLiteral("productivity"), 40},
            {QStringLiteral("end_time"), QStringLiteral("2026-06-15 08:00:00")}};
        EXPECT_EQ(last_params(stop_path), stop_params);
        const FakeEntry entry = *server.entry(entry_id);
        EXPECT_EQ(entry.start_time, server_knows ? QStringLiteral("2026-06-15 06:00:00")
                                                 : QStringLiteral("2026-06-15 10:00:10"));
        EXPECT_EQ(entry.end_time, server_knows ? QStringLiteral("2026-06-15 08:00:00")
                                               : QStringLiteral("2026-06-15 10:00:10"));
    }
    // A live stop sends exactly entry id and productivity; a refusal is handed on.
    auto client = signed_in_client();
    const auto refused = client->stop_tracking(999, 0);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->value(QStringLiteral("success")), QJsonValue(false));
    EXPECT_EQ(last_params(stop_path), parse(R"({"entry_id":999,"productivity":0})").toObject());
}

TEST_F(OperationsTest, ActiveSessionAndConfigAreHandedOnAsReceived)
{
    auto client = signed_in_client();
    server.set_config(
        parse(R"({"screenshot_interval":10,"idle_minutes":3,"extra":"kept"})").toObject());
    EXPECT_EQ(
        client->get_config(),
        parse(
            R"({"success":true,"data":{"screenshot_interval":10,"idle_minutes":3,"extra":"kept"}})")
            .toObject());

    const auto none = client->get_active_session();
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->value(QStringLiteral("success")), QJsonValue(false));
    const qint64 entry = add_entry("2026-06-15 08:00:00", "", task);
    const auto active = client->get_active_session();
    ASSERT_TRUE(active.has_value());
    const QJsonObject data = active->value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("entry_id")), QJsonValue(entry));
    EXPECT_EQ(data.value(QStringLiteral("start_time")),
              QJsonValue(QStringLiteral("2026-06-15 08:00:00")));

    server.inject(QStringLiteral("/api/time-tracking/config"),
                  FakeFault::raw(R"({"result":{"success":false,"error":"No config"}})"));
    EXPECT_EQ(client->get_config(), parse(R"({"success":false,"error":"No config"})").toObject());
    server.inject(QStringLiteral("/api/time-tracking/config"), FakeFault::raw(R"({"result":[1]})"));
    EXPECT_FALSE(client->get_config().has_value());
    for (const auto& params : server.requests_to(QStringLiteral("/api/time-tracking/config"))) {
        EXPECT_TRUE(params.params.isEmpty());
    }
}

TEST_F(OperationsTest, UploadSendsTheImageWithItsDigestAndForce)
{
    const qint64 entry = add_entry("2026-06-15 08:00:00", "", task);
    auto client = signed_in_client();
    const QJsonObject metadata =
        parse(R"({"active_window":{"title":"Editor","app":"code"}})").toObject();
    struct Case {
        const char* image; // Base64 of "IMG", "IMH"
        const char* sha256;
        bool with_metadata;
    };
    const Case cases[] = {
        {"SU1H", "d083ab0535d61b80b9565e9d0e1b356cd3f26f616fde9d08ad4fc4d2f784c2ba", true},
        {"SU1I", "a2d8664187e7ee3bcb39178b5b5a148f91086fbd9f5ec8f11061f55f1f36cb89", false},
    };
    for (const Case& c : cases) {
        const auto result =
            client->upload_screenshot(entry, QString::fromLatin1(c.image),
                                      c.with_metadata ? std::optional(metadata) : std::nullopt);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value(QStringLiteral("success")), QJsonValue(true));
        const qint64 shot = result->value(QStringLiteral("data"))
                                .toObject()
                                .value(QStringLiteral("screenshot_id"))
                                .toInt();
        EXPECT_GT(shot, 0);
        const QJsonObject expected{
            {QStringLiteral("entry_id"), entry},
            {QStringLiteral("image_data"), QString::fromLatin1(c.image)},
            {QStringLiteral("image_sha256"), QString::fromLatin1(c.sha256)},
            {QStringLiteral("metadata"), c.with_metadata ? metadata : QJsonObject()},
            {QStringLiteral("force"), true}};
        EXPECT_EQ(last_params(QStringLiteral("/api/time-tracking/screenshot")), expected);
    }
    ASSERT_EQ(server.screenshots().size(), 2);
    EXPECT_EQ(server.screenshots()[0].image, QStringLiteral("SU1H"));
}

// A record without an image says why and carries no image member; the fake
// server, as strict as the module, takes only the three reasons, and an
// older module (no such records) refuses it as it refuses a missing image.
TEST_F(OperationsTest, WithheldRecordGoesWithoutAnImage)
{
    const qint64 entry = add_entry("2026-06-15 08:00:00", "", task);
    auto client = signed_in_client();
    const QJsonObject metadata = parse(R"({"captured_at":"2026-06-15T10:00:00"})").toObject();
    struct Case {
        const char* withheld;
        bool module_takes_them;
        bool taken;
    };
    const Case cases[] = {
        {"excluded", true, true}, {"private", true, true}, {"user", true, true},
        {"because", true, false}, {"", true, false},       {"user", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.withheld) + (c.module_takes_them ? "" : " (older module)"));
        server.set_withheld_records(c.module_takes_them);
        const int before = int(server.screenshots().size());
        const auto result =
            client->upload_withheld_screenshot(entry, QString::fromUtf8(c.withheld), metadata);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value(QStringLiteral("success")), QJsonValue(c.taken));
        const QJsonObject expected{{QStringLiteral("entry_id"), entry},
                                   {QStringLiteral("withheld"), QString::fromUtf8(c.withheld)},
                                   {QStringLiteral("metadata"), metadata},
                                   {QStringLiteral("force"), true}};
        EXPECT_EQ(last_params(QStringLiteral("/api/time-tracking/screenshot")), expected);
        ASSERT_EQ(server.screenshots().size(), before + (c.taken ? 1 : 0));
        if (c.taken) {
            EXPECT_EQ(server.screenshots().last().withheld, QString::fromUtf8(c.withheld));
            EXPECT_TRUE(server.screenshots().last().image.isEmpty());
        }
    }
}

// A start or upload repeated after its answer was lost: a server that knows
// local_entry_id / image_sha256 answers the record it made the first time;
// one that drops them (as Odoo does for undeclared members) makes another.
TEST_F(OperationsTest, RepeatedStartsAndUploadsGiveTheFirstRecordWhereTheServerKnowsThem)
{
    const QString start_path = QStringLiteral("/api/time-tracking/start");
    for (const bool recognised : {true, false}) {
        SCOPED_TRACE(recognised ? "server recognises repeats" : "server drops the members");
        server.set_recognises_repeats(recognised);
        auto client = signed_in_client();
        const QString local =
            recognised ? QStringLiteral("local_100") : QStringLiteral("local_200");
        const auto first = client->start_tracking(task, std::nullopt, std::nullopt, local);
        const auto again = client->start_tracking(task, std::nullopt, std::nullopt, local);
        ASSERT_TRUE(first && again);
        const QJsonValue first_id =
            first->value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id"));
        const QJsonValue again_id =
            again->value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id"));
        EXPECT_EQ(first_id == again_id, recognised);
        EXPECT_EQ(last_params(start_path).value(QStringLiteral("local_entry_id")), local);

        const qint64 entry = qint64(again_id.toDouble());
        const auto shot = client->upload_screenshot(entry, QStringLiteral("SU1H"));
        const auto shot_again = client->upload_screenshot(entry, QStringLiteral("SU1H"));
        ASSERT_TRUE(shot && shot_again);
        EXPECT_EQ(shot->value(QStringLiteral("data")) == shot_again->value(QStringLiteral("data")),
                  recognised);
        qsizetype shots_of_entry = 0;
        for (const FakeScreenshot& s : server.screenshots()) {
            shots_of_entry += s.entry_id == entry ? 1 : 0;
        }
        EXPECT_EQ(shots_of_entry, recognised ? 1 : 2);
    }
    EXPECT_EQ(server.entries().size(), 3);
}

} // namespace

// What a hostile server cannot make the client do: hold an answer of any
// size, keep more records than it asked for, keep texts of any length, or
// wait as long as the server drips its answer.
#include "tests/server/odoo_api_test_access.h"
#include "tests/server/server_fixture.h"

#include <functional>
#include <QJsonDocument>

namespace {

class BoundsTest : public ServerTest {};

const QString tasks_path = QStringLiteral("/web/dataset/call_kw/project.task/search_read");
const QString entries_path = QStringLiteral("/web/dataset/call_kw/time.tracking.entry/search_read");
const QString shots_path =
    QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read");
const QString config_path = QStringLiteral("/api/time-tracking/config");

QJsonObject task_record()
{
    return QJsonObject{{QStringLiteral("id"), 7},
                       {QStringLiteral("name"), QStringLiteral("Write the report")},
                       {QStringLiteral("project_id"), QJsonArray{3, QStringLiteral("Reports")}}};
}

QJsonObject entry_record()
{
    return QJsonObject{{QStringLiteral("id"), 5},
                       {QStringLiteral("task_id"), QJsonArray{7, QStringLiteral("Write")}},
                       {QStringLiteral("project_id"), false},
                       {QStringLiteral("description"), false},
                       {QStringLiteral("start_time"), QStringLiteral("2027-01-04 08:00:00")},
                       {QStringLiteral("end_time"), QStringLiteral("2027-01-04 08:01:00")}};
}

QJsonObject shot_record(const QString& window = QStringLiteral("Editor"))
{
    return QJsonObject{{QStringLiteral("id"), 9},
                       {QStringLiteral("captured_at"), QStringLiteral("2027-01-04 10:00:00")},
                       {QStringLiteral("image_thumbnail"), QString(1024, QLatin1Char('A'))},
                       {QStringLiteral("time_duration"), 5},
                       {QStringLiteral("activity_data"), QStringLiteral("{}")},
                       {QStringLiteral("active_window"), window}};
}

// A JSON-RPC answer whose result is `result`.
QByteArray rpc(const QJsonValue& result)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                     {QStringLiteral("id"), QJsonValue()},
                                     {QStringLiteral("result"), result}})
        .toJson(QJsonDocument::Compact);
}

// An endpoint's map answer with an error text of `bytes` letters.
FakeFault endpoint_answer_of(qint64 bytes)
{
    return FakeFault::stream(
        R"({"jsonrpc":"2.0","id":null,"result":{"success":true,"data":{},"error":")", "x", bytes,
        "", R"("}})");
}

} // namespace

// Each kind of call fails, as it arrives, on an answer far beyond what it
// can legitimately hold, and says so in the log.
TEST_F(BoundsTest, OversizedAnswerFailsItsCall)
{
    struct Case {
        const char* name;
        QString path;
        FakeFault fault;
        std::function<bool(OdooAPI&)> got_nothing;
    };
    const Case cases[] = {
        {"a million tasks", tasks_path, FakeFault::many_records(task_record(), 1'000'000),
         [](OdooAPI& api) { return api.get_user_tasks().isEmpty(); }},
        {"one task name of 100 MB", tasks_path,
         FakeFault::long_text_record(QJsonObject{{QStringLiteral("id"), 1}}, QStringLiteral("name"),
                                     100'000'000),
         [](OdooAPI& api) { return api.get_user_tasks().isEmpty(); }},
        {"a million entries", entries_path, FakeFault::many_records(entry_record(), 1'000'000),
         [](OdooAPI& api) { return api.get_today_stats() == 0; }},
        {"a million entries per task", entries_path,
         FakeFault::many_records(entry_record(), 1'000'000),
         [](OdooAPI& api) { return api.get_today_tasks_stats().isEmpty(); }},
        {"100,000 screenshots", shots_path, FakeFault::many_records(shot_record(), 100'000),
         [](OdooAPI& api) { return api.get_recent_screenshots_server(24).isEmpty(); }},
        {"an image of 200 MB", shots_path,
         FakeFault::long_text_record(QJsonObject{{QStringLiteral("id"), 9}},
                                     QStringLiteral("image"), 200'000'000),
         [](OdooAPI& api) { return !api.get_screenshot_image(9).has_value(); }},
        {"active session of 1 MB", QStringLiteral("/api/time-tracking/active"),
         endpoint_answer_of(1'000'000),
         [](OdooAPI& api) { return !api.get_active_session().has_value(); }},
        {"config of 1 MB", config_path, endpoint_answer_of(1'000'000),
         [](OdooAPI& api) { return !api.get_config().has_value(); }},
        {"stop answer of 1 MB", QStringLiteral("/api/time-tracking/stop"),
         endpoint_answer_of(1'000'000),
         [](OdooAPI& api) { return !api.stop_tracking(1, 50).has_value(); }},
        {"upload answer of 1 MB", QStringLiteral("/api/time-tracking/screenshot"),
         endpoint_answer_of(1'000'000),
         [](OdooAPI& api) {
             return !api.upload_screenshot(1, QStringLiteral("SU1H")).has_value();
         }},
    };
    auto client = signed_in_client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApiLogCapture log;
        server.inject(c.path, c.fault);
        EXPECT_TRUE(c.got_nothing(*client));
        const QStringList lines = log.lines_starting(QStringLiteral("WARNING Answer from "));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(c.path)) << lines[0].toStdString();
        server.clear_faults();
    }
    // The session is still fine for answers of normal size.
    EXPECT_TRUE(client->get_config().has_value());
}

// A list keeps at most the number of records it asked for, however many the
// server sends.
TEST_F(BoundsTest, RecordListsKeepTheLimitTheyAskedFor)
{
    auto client = signed_in_client();
    server.inject(tasks_path, FakeFault::many_records(task_record(), 300));
    EXPECT_EQ(client->get_user_tasks().size(), 50);

    const struct {
        int limit;
        qint64 sent;
    } galleries[] = {{24, 100}, {3, 10}, {24, 5}};
    for (const auto& g : galleries) {
        server.inject(shots_path, FakeFault::many_records(shot_record(), g.sent));
        EXPECT_EQ(client->get_recent_screenshots_server(g.limit).size(),
                  qMin<qint64>(g.limit, g.sent))
            << g.limit << " of " << g.sent;
    }

    // Today's entries have no limit in the query: the client still keeps a
    // bounded number of the 20,000 minutes sent.
    server.inject(entries_path, FakeFault::many_records(entry_record(), 20'000));
    const qint64 total = client->get_today_stats();
    EXPECT_GT(total, 0);
    EXPECT_LT(total, 20'000 * 60);
    server.inject(entries_path, FakeFault::many_records(entry_record(), 20'000));
    const auto stats = client->get_today_tasks_stats();
    ASSERT_EQ(stats.size(), 1);
    EXPECT_EQ(stats.first().duration, total);
}

// Names and messages longer than 1,024 characters are cut where the
// records are read; fields the query did not ask for are not kept at all.
TEST_F(BoundsTest, ServerTextsAreCappedWhereTheyAreRead)
{
    const QString long_text = QStringLiteral("\u00e9") + QString(9999, QLatin1Char('x'));
    const QString kept = long_text.left(1024) + QChar(0x2026);
    QJsonObject named_task = task_record();
    named_task.insert(QStringLiteral("name"), long_text);
    QJsonObject task_in_long_project = task_record();
    task_in_long_project.insert(QStringLiteral("project_id"), QJsonArray{3, long_text});
    QJsonObject entry_of_long_task = entry_record();
    entry_of_long_task.insert(QStringLiteral("task_id"), QJsonArray{7, long_text});
    QJsonObject described_entry = entry_record();
    described_entry.insert(QStringLiteral("task_id"), false);
    described_entry.insert(QStringLiteral("description"), long_text);

    struct Case {
        const char* name;
        QString path;
        QByteArray answer;
        std::function<QString(OdooAPI&)> read;
    };
    const Case cases[] = {
        {"task name", tasks_path, rpc(QJsonArray{named_task}),
         [](OdooAPI& api) {
             return api.get_user_tasks().at(0).toObject().value(QStringLiteral("name")).toString();
         }},
        {"project name of a task", tasks_path, rpc(QJsonArray{task_in_long_project}),
         [](OdooAPI& api) {
             return api.get_user_tasks()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("project_id"))
                 .toArray()
                 .at(1)
                 .toString();
         }},
        {"task name of an entry", entries_path, rpc(QJsonArray{entry_of_long_task}),
         [](OdooAPI& api) { return api.get_today_tasks_stats().value(7).name; }},
        {"description of an entry", entries_path, rpc(QJsonArray{described_entry}),
         [](OdooAPI& api) { return api.get_today_tasks_stats().value(0).name; }},
        {"window title of a screenshot", shots_path, rpc(QJsonArray{shot_record(long_text)}),
         [](OdooAPI& api) {
             return api.get_recent_screenshots_server(24)
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("active_window"))
                 .toString();
         }},
        {"error text of an endpoint", QStringLiteral("/api/time-tracking/stop"),
         rpc(QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("error"), long_text}}),
         [](OdooAPI& api) {
             return api.stop_tracking(1, 50)
                 .value_or(QJsonObject())
                 .value(QStringLiteral("error"))
                 .toString();
         }},
    };
    auto client = signed_in_client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.inject(c.path, FakeFault::raw(c.answer));
        EXPECT_EQ(c.read(*client), kept);
    }

    QJsonObject padded = task_record();
    padded.insert(QStringLiteral("description"), long_text);
    server.inject(tasks_path, FakeFault::raw(rpc(QJsonArray{padded})));
    const QJsonObject task = client->get_user_tasks().at(0).toObject();
    EXPECT_EQ(task, task_record()) << "only id, name and project_id are kept";
}

// An answer dripped slower than 100 bytes/s is ended, whatever the per-read
// time-out; one that moves faster still ends at the whole-transfer limit.
TEST_F(BoundsTest, DrippingAnswerIsCutOff)
{
    for (int i = 0; i < 5; ++i) {
        server.add_task(QStringLiteral("Task number %1").arg(i), 0, {user_id});
    }
    auto client = signed_in_client();
    ASSERT_EQ(client->get_user_tasks().size(), 5);
    server.inject(tasks_path, FakeFault::drip(40)); // 25 bytes/s: some 10 s for the tasks
    EXPECT_TRUE(client->get_user_tasks().isEmpty());
    {
        ApiLogCapture log;
        server.inject(config_path, FakeFault::drip(40));
        EXPECT_FALSE(
            OdooApiTestAccess::call_api(*client, config_path, std::nullopt, 30).has_value());
        EXPECT_EQ(log.lines().filter(QStringLiteral("Answer too slow")).size(), 1)
            << log.lines().join(QLatin1Char('\n')).toStdString();
    }
    {
        // 250 bytes/s: above the low speed, but 4 KB take 16 s, beyond 3 × 1 s.
        server.set_config(QJsonObject{{QStringLiteral("note"), QString(4000, QLatin1Char('n'))}});
        ApiLogCapture log;
        server.inject(config_path, FakeFault::drip(4));
        EXPECT_FALSE(
            OdooApiTestAccess::call_api(*client, config_path, std::nullopt, 1).has_value());
        EXPECT_EQ(log.lines().filter(QStringLiteral("longer than 3 s in all")).size(), 1)
            << log.lines().join(QLatin1Char('\n')).toStdString();
    }
}

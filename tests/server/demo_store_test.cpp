// The demo server keeps entries and screenshots across restarts, with what it
// needs to recognise a repeated start or upload and to correct an entry it
// closed itself.
#include "server/odoo_api.h"
#include "tests/server/odoo_api_test_access.h"
#include "tools/demo_server/demo_seed.h"
#include "tools/demo_server/demo_store.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

QJsonObject kw(const char* method, const QJsonArray& args)
{
    return {{QStringLiteral("model"), QStringLiteral("time.tracking.screenshot")},
            {QStringLiteral("method"), QString::fromLatin1(method)},
            {QStringLiteral("args"), args},
            {QStringLiteral("kwargs"), QJsonObject{}}};
}

TEST(DemoStoreTest, EntriesAndScreenshotsSurviveARestart)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("demo.sqlite"));
    QList<FakeEntry> before;
    {
        DemoStore store(file);
        ASSERT_TRUE(store.ok()) << store.error().toStdString();
        FakeOdooServer server;
        demo_seed::populate(server);
        store.attach(server);
        OdooAPI client(server.url(), QStringLiteral("demo"), QStringLiteral("demo"));
        ASSERT_TRUE(client.authenticate());
        const auto started =
            client.start_tracking(1, 1, std::nullopt, QStringLiteral("local_1768464000"));
        ASSERT_TRUE(started.has_value());
        const qint64 entry = started->value(QStringLiteral("data"))
                                 .toObject()
                                 .value(QStringLiteral("entry_id"))
                                 .toInt();
        const QJsonObject metadata{{QStringLiteral("active_window"), QStringLiteral("Editor")}};
        ASSERT_TRUE(client.upload_screenshot(entry, QStringLiteral("SU1H"), metadata).has_value());
        ASSERT_TRUE(client.upload_screenshot(entry, QStringLiteral("QUJD")).has_value());
        ASSERT_TRUE(client.stop_tracking(entry, 80).has_value());
        // One entry the server closes itself, by starting the next one.
        ASSERT_TRUE(client.start_tracking().has_value());
        ASSERT_TRUE(client.start_tracking().has_value());
        ASSERT_TRUE(OdooApiTestAccess::call_api(
                        client,
                        QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/unlink"),
                        kw("unlink", QJsonArray{QJsonValue(QJsonArray{2})}))
                        .has_value());
        before = server.entries();
    }
    DemoStore store(file);
    FakeOdooServer server;
    demo_seed::populate(server);
    store.attach(server);

    const QList<FakeEntry> after = server.entries();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].id, before[0].id);
    EXPECT_EQ(after[0].task_id, 1);
    EXPECT_EQ(after[0].start_time, before[0].start_time);
    EXPECT_EQ(after[0].end_time, before[0].end_time);
    EXPECT_EQ(after[0].productivity, 80);
    const QList<FakeScreenshot> shots = server.screenshots();
    ASSERT_EQ(shots.size(), 1);
    EXPECT_EQ(shots[0].id, 1);
    EXPECT_EQ(shots[0].image, QStringLiteral("SU1H"));
    EXPECT_EQ(shots[0].metadata.value(QStringLiteral("active_window")),
              QJsonValue(QStringLiteral("Editor")));
    EXPECT_EQ(after[0].local_entry_id, QStringLiteral("local_1768464000"));
    EXPECT_EQ(
        (QList<bool>{after[0].closed_by_start, after[1].closed_by_start, after[2].closed_by_start}),
        (QList<bool>{false, true, false}));
    EXPECT_EQ(shots[0].image_sha256,
              QStringLiteral("d083ab0535d61b80b9565e9d0e1b356cd3f26f616fde9d08ad4fc4d2f784c2ba"));

    // New records continue after the stored ids.
    OdooAPI client(server.url(), QStringLiteral("demo"), QStringLiteral("demo"));
    ASSERT_TRUE(client.authenticate());
    const auto started = client.start_tracking();
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->value(QStringLiteral("data")).toObject().value(QStringLiteral("entry_id")),
              QJsonValue(before.last().id + 1));
    const auto shot = client.upload_screenshot(before.last().id + 1, QStringLiteral("SU1H"));
    EXPECT_EQ(shot->value(QStringLiteral("data")).toObject().value(QStringLiteral("screenshot_id")),
              QJsonValue(3));
}

} // namespace

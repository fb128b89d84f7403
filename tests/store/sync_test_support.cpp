#include "sync_test_support.h"

#include "store/local_time.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

const QString SyncFixture::start_path = QStringLiteral("/api/time-tracking/start");
const QString SyncFixture::stop_path = QStringLiteral("/api/time-tracking/stop");
const QString SyncFixture::upload_path = QStringLiteral("/api/time-tracking/screenshot");
const QString SyncFixture::fallback_path =
    QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read");
const QString SyncFixture::probe_path = QStringLiteral("/web/database/selector");

SyncFixture::SyncFixture()
{
    uid = server.add_user(QStringLiteral("ada"), QStringLiteral("secret"), QStringLiteral("Ada"));
    project = server.add_project(QStringLiteral("Agent"));
    task = server.add_task(QStringLiteral("Write the store"), project, {uid});
    api = std::make_unique<OdooAPI>(server.url(), QStringLiteral("ada"), QStringLiteral("secret"),
                                    QStringLiteral("odoo"));
    EXPECT_TRUE(api->authenticate());
    db = std::make_unique<OfflineDatabase>(dir.filePath(QStringLiteral("store.db")));
    worker = std::make_unique<SyncWorker>(*api, *db);
    server.clear_requests();
}

QDateTime SyncFixture::local(QDate day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute), Qt::LocalTime);
}

QString SyncFixture::iso(const QDateTime& local)
{
    return local_time::to_record_text(local);
}

qint64 SyncFixture::queue_start(const QString& local_id, const QDateTime& when,
                                std::optional<qint64> task_id, std::optional<qint64> project_id,
                                std::optional<qint64> user)
{
    clock.set(when);
    const QJsonObject data{
        {QStringLiteral("timestamp"), iso(when)},
        {QStringLiteral("task_id"), task_id ? QJsonValue(*task_id) : QJsonValue()},
        {QStringLiteral("project_id"), project_id ? QJsonValue(*project_id) : QJsonValue()}};
    return db->add_entry(QStringLiteral("start"), local_id, data, user ? user : uid);
}

qint64 SyncFixture::queue_stop(const QString& local_id, const QDateTime& when, int productivity,
                               std::optional<qint64> server_id, std::optional<qint64> user)
{
    clock.set(when);
    const QJsonObject data{{QStringLiteral("timestamp"), iso(when)},
                           {QStringLiteral("duration"), 3600},
                           {QStringLiteral("productivity"), productivity}};
    return db->add_entry(QStringLiteral("stop"), local_id, data, user ? user : uid, false,
                         server_id);
}

qint64 SyncFixture::queue_shot(const std::optional<QString>& local_id, std::optional<qint64> user,
                               const QByteArray& jpeg)
{
    return db->add_screenshot(
        local_id, jpeg, QJsonObject{{QStringLiteral("active_window"), QStringLiteral("Editor")}},
        user ? user : uid);
}

int SyncFixture::requests_to(const QString& path) const
{
    return static_cast<int>(server.requests_to(path).size());
}

namespace {

SyncFixture::RowState state_of(const QString& path, const QString& table, qint64 id)
{
    RawDb raw(path);
    const QVariantList row =
        raw.rows(QStringLiteral("SELECT synced, server_entry_id, retry_count FROM ") + table +
                 QStringLiteral(" WHERE id = ") + QString::number(id))
            .value(0);
    EXPECT_EQ(row.size(), 3) << "no row " << id << " in " << table.toStdString();
    return row.size() == 3 ? SyncFixture::RowState{row[0].toLongLong() != 0, row[1].toLongLong(),
                                                   row[2].toInt()}
                           : SyncFixture::RowState{};
}

} // namespace

SyncFixture::RowState SyncFixture::entry_state(qint64 id)
{
    return state_of(db->path(), QStringLiteral("queued_entries"), id);
}

SyncFixture::RowState SyncFixture::shot_state(qint64 id)
{
    return state_of(db->path(), QStringLiteral("queued_screenshots"), id);
}

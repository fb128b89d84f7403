#pragma once

#include "core/clock.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/support/manual_clock.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <memory>
#include <QJsonObject>
#include <QTemporaryDir>

// A signed-in client against the fake server, a store and a worker on them.
// The program runs in Europe/Berlin, so local and server time differ.
class SyncFixture {
public:
    SyncFixture();
    virtual ~SyncFixture() = default;

    static QDateTime local(QDate day, int hour, int minute);
    // The record's timestamp text as the tracking session writes it.
    static QString iso(const QDateTime& local);

    // Queue rows as the tracking session and the screenshot tick would, at `when`.
    qint64 queue_start(const QString& local_id, const QDateTime& when,
                       std::optional<qint64> task = std::nullopt,
                       std::optional<qint64> project = std::nullopt,
                       std::optional<qint64> user = std::nullopt);
    qint64 queue_stop(const QString& local_id, const QDateTime& when, int productivity = 0,
                      std::optional<qint64> server_id = std::nullopt,
                      std::optional<qint64> user = std::nullopt);
    qint64 queue_shot(const std::optional<QString>& local_id,
                      std::optional<qint64> user = std::nullopt, const QByteArray& jpeg = "jpeg");

    int requests_to(const QString& path) const;
    // synced, server_entry_id (0 for NULL), retry_count of a row.
    struct RowState {
        bool synced = false;
        qint64 server_id = 0;
        int retries = 0;
        bool operator==(const RowState&) const = default;
    };
    RowState entry_state(qint64 id);
    RowState shot_state(qint64 id);

    static const QString start_path;
    static const QString stop_path;
    static const QString upload_path;
    static const QString fallback_path;
    static const QString probe_path;

    QTemporaryDir dir;
    agent_clock::ManualClock clock{local(QDate(2026, 1, 15), 8, 0)};
    FakeOdooServer server;
    qint64 uid = 0;
    qint64 project = 0;
    qint64 task = 0;
    std::unique_ptr<OdooAPI> api;
    std::unique_ptr<OfflineDatabase> db;
    std::unique_ptr<SyncWorker> worker;
};

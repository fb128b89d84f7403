#include "ui/window/data_loader.h"

#include "server/odoo_api.h"
#include "store/database/offline_database.h"

#include <array>

DataLoader::DataLoader(OdooAPI& api, OfflineDatabase& db, QObject* parent)
    : QThread(parent), api_(api), db_(db)
{
    setObjectName(QStringLiteral("DataLoader"));
}

DataLoader::~DataLoader()
{
    requestInterruption();
    wait();
}

QString DataLoader::task_cache_key(qint64 uid)
{
    return QStringLiteral("tasks_") % QString::number(uid);
}

void DataLoader::run()
{
    using Step = void (DataLoader::*)();
    constexpr std::array<Step, 4> steps{&DataLoader::load_tasks_step, &DataLoader::load_stats_step,
                                        &DataLoader::load_config_step,
                                        &DataLoader::load_active_session_step};
    for (const Step step : steps) {
        if (isInterruptionRequested()) {
            return;
        }
        if (!api_.is_online.load()) {
            continue;
        }
        try {
            (this->*step)();
        } catch (...) {
            // A failing step emits nothing; the next one still runs.
        }
    }
}

void DataLoader::load_tasks_step()
{
    const QJsonArray tasks = api_.get_user_tasks();
    if (tasks.isEmpty()) {
        return; // the cache keeps the previous list
    }
    db_.set_kv(task_cache_key(api_.uid.value_or(0)), tasks);
    emit tasks_loaded(tasks);
}

void DataLoader::load_stats_step()
{
    emit stats_loaded(api_.get_today_stats());
}

void DataLoader::load_config_step()
{
    const auto answer = api_.get_config();
    if (!answer || !answer->value(QStringLiteral("success")).toBool()) {
        return;
    }
    emit config_loaded(answer->value(QStringLiteral("data")).toObject());
}

void DataLoader::load_active_session_step()
{
    if (before_active_) {
        before_active_();
        if (isInterruptionRequested() || !api_.is_online.load()) {
            return;
        }
    }
    const auto answer = api_.get_active_session();
    if (!answer || !answer->value(QStringLiteral("success")).toBool()) {
        return;
    }
    const QJsonObject data = answer->value(QStringLiteral("data")).toObject();
    if (!data.isEmpty()) {
        emit active_session_loaded(data);
    }
}

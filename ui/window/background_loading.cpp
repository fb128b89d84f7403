// Background loading: the "↻ Sync Projects" pass and merging the server's
// agent configuration into the running window and the stored AgentConfig.
#include "core/agent_config.h"
#include "core/settings_keys.h"
#include "ui/tracking/console.h"
#include "ui/window/data_loader.h"
#include "ui/window/time_tracking_main_window.h"

#include <QJsonDocument>
#include <QSettings>

void TimeTrackingMainWindow::trigger_background_sync()
{
    // One pass at a time: a press during a pass is ignored.
    if (data_loader_ && !data_loader_->isRunning()) {
        data_loader_->start();
    }
}

void TimeTrackingMainWindow::_apply_background_config(const QJsonObject& data)
{
    QSettings stored(settings_keys::organisation, settings_keys::agent_config::group);
    for (const auto& [key, value] : agent_config::merge_server_config(config_, data)) {
        stored.setValue(key, value);
    }
    console_line(QStringLiteral("Synced Config from Server: ") %
                 QString::fromUtf8(QJsonDocument(config_).toJson(QJsonDocument::Compact)));
}

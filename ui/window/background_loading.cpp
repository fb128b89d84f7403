// Background loading: the "↻ Sync Projects" pass and merging the server's
// agent configuration into the running window and the stored AgentConfig.
#include "ui/window/console.h"
#include "ui/window/data_loader.h"
#include "ui/window/time_tracking_main_window.h"

#include <array>
#include <cmath>
#include <QJsonDocument>
#include <QSettings>

namespace {

// A configured interval as whole minutes: fractions are cut, text is read as a
// number, anything unreadable counts as 0.
int whole_minutes(const QJsonValue& value)
{
    double minutes = 0;
    if (value.isDouble()) {
        minutes = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        minutes = value.toString().trimmed().toDouble(&ok);
        if (!ok) {
            minutes = 0;
        }
    } else if (value.isBool()) {
        minutes = value.toBool() ? 1 : 0;
    }
    if (!std::isfinite(minutes) || std::abs(minutes) > 1e6) {
        return 0;
    }
    return static_cast<int>(std::trunc(minutes));
}

} // namespace

void TimeTrackingMainWindow::trigger_background_sync()
{
    // One pass at a time: a press during a pass is ignored.
    if (data_loader && !data_loader->isRunning()) {
        data_loader->start();
    }
}

void TimeTrackingMainWindow::_apply_background_config(const QJsonObject& data)
{
    QSettings stored(QStringLiteral("QuorvelClone"), QStringLiteral("AgentConfig"));
    const std::array keys{QStringLiteral("screenshots"), QStringLiteral("activity"),
                          QStringLiteral("location"), QStringLiteral("idle_minutes"),
                          QStringLiteral("screenshot_interval")};
    for (const QString& key : keys) {
        if (!data.contains(key)) {
            continue;
        }
        if (key == QLatin1String("screenshot_interval")) {
            const int minutes = whole_minutes(data.value(key));
            stored.setValue(key, minutes); // a whole number, also in the registry
            config[key] = minutes;
            continue;
        }
        stored.setValue(key, data.value(key).toVariant());
        config[key] = data.value(key);
    }
    // The stored value stays as converted; the running one is never below 1.
    if (config.value(QStringLiteral("screenshot_interval")).toInt() < 1) {
        config[QStringLiteral("screenshot_interval")] = 5;
    }
    console_line(QStringLiteral("Synced Config from Server: ") %
                 QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact)));
}

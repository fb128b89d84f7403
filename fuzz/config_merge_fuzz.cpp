// The merge of the server's configuration into the agent's: one input is the
// config endpoint's answer (its result's `data` is merged) or the data map
// itself. Whatever the server sends, the interval in force is a whole number
// of minutes from 1 to a day, only known keys are stored, each once and in
// order, the idle limit is at least a minute, and merging again changes
// nothing.
#include "core/agent_config.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

void require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

void check_merge(const QJsonObject& data)
{
    static const QStringList known{QStringLiteral("screenshots"), QStringLiteral("activity"),
                                   QStringLiteral("location"), QStringLiteral("idle_minutes"),
                                   QStringLiteral("screenshot_interval")};
    QJsonObject config{{QStringLiteral("screenshots"), true},
                       {QStringLiteral("screenshot_interval"), 5},
                       {QStringLiteral("idle_minutes"), 5}};
    const auto stored = agent_config::merge_server_config(config, data);

    int last = -1;
    for (const auto& [key, value] : stored) {
        const int at = int(known.indexOf(key));
        require(at > last); // known, once, in the fixed order
        last = at;
        require(data.contains(key));
    }
    const QJsonValue interval = config.value(QStringLiteral("screenshot_interval"));
    require(interval.isDouble() && interval.toDouble() == std::trunc(interval.toDouble()));
    require(interval.toDouble() >= 1 &&
            interval.toDouble() <= double(agent_config::max_screenshot_minutes));
    const int period = agent_config::screenshot_period_ms(interval);
    require(period >= 60 * 1000 && period <= 24 * 60 * 60 * 1000);
    const double idle =
        agent_config::idle_limit_seconds(config.value(QStringLiteral("idle_minutes")));
    require(std::isfinite(idle) && idle >= 60);

    QJsonObject again = config;
    agent_config::merge_server_config(again, data);
    require(again == config);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    const QJsonObject answer = document.object();
    check_merge(answer);
    check_merge(
        answer.value(QStringLiteral("result")).toObject().value(QStringLiteral("data")).toObject());
    return 0;
}

#include "server/server_clock.h"

#include <QUrl>

namespace {

// A clock set by more than this between two answers replaces the estimate
// instead of refining it.
constexpr qint64 step_ms = 2000;

QString origin_of(const QString& url)
{
    const QUrl parsed(url);
    return parsed.scheme().toLower() + QStringLiteral("://") + parsed.host().toLower() +
           QLatin1Char(':') + QString::number(parsed.port(-1));
}

} // namespace

void ServerClock::observe(const QString& url, qint64 server_date_s, const QDateTime& agent_utc)
{
    // The header's second began at most a second before the answer left.
    const qint64 estimate = server_date_s * 1000 - agent_utc.toMSecsSinceEpoch();
    const std::lock_guard lock(mutex_);
    const auto [it, inserted] = offsets_ms_.try_emplace(origin_of(url), estimate);
    if (inserted) {
        return;
    }
    qint64& known = it->second;
    if (estimate > known + step_ms || estimate < known - step_ms) {
        known = estimate;
    } else {
        known = std::max(known, estimate);
    }
}

std::optional<qint64> ServerClock::offset_ms(const QString& url) const
{
    const std::lock_guard lock(mutex_);
    const auto it = offsets_ms_.find(origin_of(url));
    if (it == offsets_ms_.end()) {
        return std::nullopt;
    }
    return it->second;
}

QDateTime ServerClock::to_server(const QString& url, const QDateTime& agent_time) const
{
    const std::optional<qint64> offset = offset_ms(url);
    return offset ? agent_time.addMSecs(*offset) : agent_time;
}

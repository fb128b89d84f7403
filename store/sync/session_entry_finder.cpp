// Matching a session to the entries the server lists.
#include "store/sync/session_entry_finder.h"

#include "server/server_time.h"
#include "store/sync/sync_replies.h"

#include <cstdlib>
#include <QJsonObject>

namespace {

// A many-to-one task as search_read gives it ([id, name] or false), or a bare id.
std::optional<qint64> task_of(const QJsonValue& value)
{
    return sync_replies::nonzero(
        sync_replies::json_id(value.isArray() ? value.toArray().at(0) : value));
}

} // namespace

SessionEntryFinder::SessionEntryFinder(const QJsonArray& records)
{
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        const std::optional<qint64> id =
            sync_replies::nonzero(sync_replies::json_id(record.value(QStringLiteral("id"))));
        const std::optional<QDateTime> start =
            server_time::parse(record.value(QStringLiteral("start_time")).toString());
        if (id && start) {
            entries_.append({*id, task_of(record.value(QStringLiteral("task_id"))), *start});
        }
    }
}

bool SessionEntryFinder::in_own_stretch(const SessionWindow& window, const QDateTime& start)
{
    if (!window.recorded_start.isValid()) {
        return false; // only its copies tell
    }
    if (window.exact) {
        return std::abs(window.recorded_start.secsTo(start)) <= slack_s;
    }
    return start >= window.recorded_start.addSecs(-slack_s) &&
           (!window.until || start <= window.until->addSecs(slack_s));
}

std::optional<qint64> SessionEntryFinder::distance_to_copy(const SessionWindow& window,
                                                           const QDateTime& start)
{
    if (window.exact) {
        return std::nullopt; // a copy carries the recorded start
    }
    std::optional<qint64> nearest;
    for (const QDateTime& sent : window.copies_sent) {
        const qint64 after = sent.secsTo(start);
        if (after >= -slack_s && after <= handling_s && (!nearest || std::abs(after) < *nearest)) {
            nearest = std::abs(after);
        }
    }
    return nearest;
}

bool SessionEntryFinder::within(const SessionWindow& window, std::optional<qint64> task,
                                const QDateTime& start)
{
    return task == window.task_id &&
           (in_own_stretch(window, start) || distance_to_copy(window, start));
}

std::optional<qint64> SessionEntryFinder::find(const SessionWindow& window,
                                               const std::function<bool(qint64)>& held) const
{
    const Listed* earliest = nullptr;
    const Listed* nearest = nullptr;
    qint64 nearest_s = 0;
    for (const Listed& e : entries_) {
        if (e.task_id != window.task_id) {
            continue;
        }
        const bool own = in_own_stretch(window, e.start);
        const std::optional<qint64> to_copy = distance_to_copy(window, e.start);
        if ((!own && !to_copy) || held(e.id)) {
            continue;
        }
        if (own && (!earliest || e.start < earliest->start)) {
            earliest = &e;
        } else if (!own && (!nearest || *to_copy < nearest_s)) {
            nearest = &e;
            nearest_s = *to_copy;
        }
    }
    const Listed* found = earliest ? earliest : nearest;
    return found ? std::optional(found->id) : std::nullopt;
}

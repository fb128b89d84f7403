// Binding a start row to the entry the server made for it while this machine
// did not learn of it (an answer lost, a delivery the store could not
// record): the stretch in which that entry began, and the server's entries.
#include "core/clock.h"
#include "server/odoo_api.h"
#include "server/server_time.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_replies.h"
#include "store/sync/sync_worker.h"

#include <exception>
#include <QJsonArray>
#include <QStringBuilder>

using namespace sync_replies;

namespace {

// The recorded moment of a row on the server's clock, when readable.
std::optional<QDateTime> recorded_moment(const QueuedEntry& row, const OdooAPI& api)
{
    QJsonObject record;
    try {
        record = parse_object(row.data, "entry data");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::optional<QString> at = recorded_server_time(record, row, api);
    return at ? server_time::parse(*at) : std::nullopt;
}

} // namespace

QString SyncWorker::copies_key(const QString& key)
{
    return QStringLiteral("start copies ") % key;
}

QList<QDateTime> SyncWorker::copies_kept(const QString& key)
{
    QList<QDateTime> copies;
    const std::optional<QJsonValue> kept = db.get_kv(copies_key(key));
    for (const QJsonValue& sent : kept ? kept->toArray() : QJsonArray()) {
        if (const std::optional<QDateTime> at = server_time::parse(sent.toString())) {
            copies.append(*at);
        }
    }
    return copies;
}

void SyncWorker::keep_copy(const QString& key, const QDateTime& sent_at)
{
    const QString text = server_time::format(sent_at);
    QJsonArray kept = db.get_kv(copies_key(key)).value_or(QJsonValue()).toArray();
    if (!kept.contains(text) && kept.size() < max_copies_kept) {
        kept.append(text);
        db.set_kv(copies_key(key), kept); // the store absorbs a failure: this run still knows
    }
}

void SyncWorker::forget_copies(const QString& key)
{
    if (const std::optional<QJsonValue> kept = db.get_kv(copies_key(key));
        kept && !kept->toArray().isEmpty()) {
        db.set_kv(copies_key(key), QJsonArray());
    }
}

bool SyncWorker::written_before_this_run(qint64 row_id) const
{
    return !last_row_of_earlier_runs_ || row_id <= *last_row_of_earlier_runs_;
}

bool SyncWorker::entry_held(qint64 id)
{
    for (const std::optional<qint64>& in_hand : std::as_const(unrecorded_entries_)) {
        if (in_hand == id) {
            return true;
        }
    }
    return db.start_bound_to(id);
}

SessionWindow SyncWorker::session_window(const QueuedEntry& entry, const QJsonObject& record,
                                         const std::optional<UnansweredStart>& unanswered)
{
    SessionWindow window;
    window.task_id = nonzero(json_id(record.value(QStringLiteral("task_id"))));
    window.exact = keeps_recorded_times() == true;
    if (const std::optional<QString> at = recorded_server_time(record, entry, api)) {
        window.recorded_start = server_time::parse(*at).value_or(QDateTime());
    }
    if (unanswered) {
        window.copies_sent = unanswered->copies_sent;
    }
    // Copies of earlier runs, whose outcome this run never saw.
    window.copies_sent.append(copies_kept(
        entry.local_entry_id.value_or(QStringLiteral("row ") % QString::number(entry.id))));
    // Its stretch ends where it was stopped, or where the next session began
    // (an entry begun after that is the next session's).
    const auto end_at = [&](const std::optional<QueuedEntry>& row) {
        const std::optional<QDateTime> at = row ? recorded_moment(*row, api) : std::nullopt;
        if (at && (!window.until || *at < *window.until)) {
            window.until = at;
        }
    };
    end_at(db.next_start_after(entry.id, api.uid));
    if (entry.local_entry_id) {
        end_at(db.find_pending_stop(*entry.local_entry_id, api.uid));
    }
    return window;
}

std::optional<qint64> SyncWorker::entry_of_session(const QueuedEntry& entry,
                                                   const QJsonObject& record,
                                                   const std::optional<UnansweredStart>& unanswered,
                                                   bool& answered)
{
    const SessionWindow window = session_window(entry, record, unanswered);
    QDateTime since = window.recorded_start;
    for (const QDateTime& sent : window.copies_sent) {
        if (!since.isValid() || sent < since) {
            since = sent;
        }
    }
    if (!since.isValid()) {
        answered = true;
        return std::nullopt; // nothing tells where its entry would lie
    }
    since = since.addSecs(-SessionEntryFinder::slack_s);
    // One listing a pass, unless a row begun earlier needs more of it.
    if (!listing_ || (listing_->finder && since < listing_->since)) {
        const std::optional<QJsonArray> listed = api.get_entries_since(server_time::format(since));
        listing_ = Listing{since, listed ? std::optional(SessionEntryFinder(*listed))
                                         : std::optional<SessionEntryFinder>()};
    }
    if (listing_->finder) {
        answered = true;
        return listing_->finder->find(window, [this](qint64 id) { return entry_held(id); });
    }
    return running_entry_in(window, answered);
}

std::optional<qint64> SyncWorker::running_entry_in(const SessionWindow& window, bool& answered)
{
    const std::optional<QJsonObject> active = api.get_active_session();
    answered = active.has_value();
    if (!succeeded(active)) {
        return std::nullopt;
    }
    const QJsonObject running = active->value(QStringLiteral("data")).toObject();
    const std::optional<qint64> id = nonzero(json_id(running.value(QStringLiteral("entry_id"))));
    const std::optional<QDateTime> started =
        server_time::parse(running.value(QStringLiteral("start_time")).toString());
    if (!id || !started) {
        return std::nullopt;
    }
    // Same task, when the answer names one.
    const QJsonValue task = running.value(QStringLiteral("task_id"));
    const std::optional<qint64> running_task =
        task.isDouble() || task.isArray() || task == QJsonValue(false)
            ? nonzero(json_id(task.isArray() ? task.toArray().at(0) : task))
            : window.task_id;
    if (!SessionEntryFinder::within(window, running_task, *started) || entry_held(*id)) {
        return std::nullopt; // another session's entry (the live one) is never taken
    }
    return id;
}

// The entry rows of a sync pass: replays of starts and stops, a session's stop
// right after its start, and deliveries before a live start.
#include "core/clock.h"
#include "core/json_number.h"
#include "server/odoo_api.h"
#include "server/server_time.h"
#include "store/database/offline_database.h"
#include "store/local_time.h"
#include "store/sync/sync_replies.h"
#include "store/sync/sync_worker.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <QJsonArray>
#include <string>

using namespace sync_replies;

namespace {

constexpr int entry_batch = 10;
constexpr std::chrono::seconds live_start_budget{5};

// A stop refused because its end lies before the entry's start.
bool refused_as_before_start(const std::optional<QJsonObject>& result)
{
    return result && result->value(QStringLiteral("error"))
                         .toString()
                         .contains(QStringLiteral("before"), Qt::CaseInsensitive);
}

} // namespace

SyncWorker::RowOutcome SyncWorker::settle_entry(const QueuedEntry& entry, int& delivered,
                                                std::optional<qint64> started_entry)
{
    try {
        const RowOutcome outcome = replay_entry(entry, started_entry);
        switch (outcome) {
        case RowOutcome::Delivered:
            ++delivered;
            break;
        case RowOutcome::Refused:
            db.increment_retry(QueueTable::Entries, entry.id);
            break;
        case RowOutcome::Skipped:
            break;
        }
        return outcome;
    } catch (const DeliveryNotRecorded&) {
        throw;
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote().nospace()
            << "Error syncing entry " << entry.id << ": " << QString::fromUtf8(e.what());
        try {
            db.increment_retry(QueueTable::Entries, entry.id);
        } catch (const std::exception&) {
            // The row stays pending either way.
        }
        return RowOutcome::Refused;
    }
}

int SyncWorker::sync_entries()
{
    const std::lock_guard gate(replay_gate_);
    sent_in_pass_.clear();
    listing_.reset();
    return sync_entries_held(true);
}

int SyncWorker::deliver_before_live_start(const std::unique_lock<std::timed_mutex>& held)
{
    if (!held.owns_lock() || held.mutex() != &replay_gate_) {
        return 0;
    }
    // Every row that can go is sent, also past deliveries the store cannot
    // record: a stop left unsent would let the live start close its entry late.
    // The user is waiting for the start: a slow server costs at most this long.
    live_deadline_ = std::chrono::steady_clock::now() + live_start_budget;
    sent_in_pass_.clear();
    listing_.reset();
    struct ClearDeadline {
        std::optional<std::chrono::steady_clock::time_point>& deadline;
        ~ClearDeadline() { deadline.reset(); }
    } clear{live_deadline_};
    try {
        int delivered = 0;
        // Batch after batch while they come full: rows the store cannot mark
        // are left out of the next one, so the queue moves on.
        for (int batch = 0; batch < 5; ++batch) {
            delivered += sync_entries_held(false);
            if (last_batch_rows_ < entry_batch ||
                std::chrono::steady_clock::now() > *live_deadline_) {
                break;
            }
        }
        return delivered;
    } catch (const std::exception& e) {
        qCCritical(agent_offline).noquote().nospace()
            << "Sync error: " << QString::fromUtf8(e.what());
        return 0;
    }
}

int SyncWorker::sync_entries_held(bool end_at_unrecorded)
{
    int delivered = 0;
    handled_in_batch_.clear();
    // A delivery before a live start is not a pass: it tells nothing.
    const bool in_pass = !live_deadline_;
    // Deliveries of earlier passes still to record go first, without a
    // request; while the store refuses them a pass sends nothing more.
    if (in_pass && !unrecorded_entries_.isEmpty()) {
        tell_delivery();
    }
    for (const qint64 row : unrecorded_entries_.keys()) {
        try {
            record_entry_synced(row, unrecorded_entries_.value(row));
            ++delivered;
        } catch (const DeliveryNotRecorded&) {
            if (end_at_unrecorded) {
                throw;
            }
        }
    }
    // A replayed session's stop follows its start at once (and the gate keeps
    // live starts out), so nothing lands between the two on the server; also
    // when the start's delivery cannot be recorded, or its entry would run on.
    const auto settle_session = [&](const QueuedEntry& entry) {
        if (entry.action != start_action || !entry.local_entry_id) {
            settle_entry(entry, delivered);
            return;
        }
        started_entry_.reset();
        std::exception_ptr unrecorded;
        try {
            if (settle_entry(entry, delivered) != RowOutcome::Delivered) {
                return;
            }
        } catch (const DeliveryNotRecorded&) {
            unrecorded = std::current_exception();
        }
        std::optional<QueuedEntry> stop;
        try {
            stop = started_entry_ ? db.find_pending_stop(*entry.local_entry_id, api.uid)
                                  : std::nullopt;
        } catch (const std::exception&) {
            stop.reset(); // it keeps its own place in a later batch
        }
        if (stop) {
            handled_in_batch_.insert(stop->id);
            settle_entry(*stop, delivered, started_entry_);
        }
        if (unrecorded) {
            std::rethrow_exception(unrecorded);
        }
    };
    const QList<QueuedEntry> batch =
        db.get_ready_entries(entry_batch, api.uid, unrecorded_entries_.keys());
    last_batch_rows_ = static_cast<int>(batch.size());
    if (in_pass && !batch.isEmpty()) {
        tell_delivery();
    }
    for (const QueuedEntry& entry : batch) {
        if (handled_in_batch_.contains(entry.id)) {
            continue;
        }
        if (live_deadline_ && std::chrono::steady_clock::now() > *live_deadline_) {
            break;
        }
        if (end_at_unrecorded) {
            settle_session(entry);
            continue;
        }
        try {
            settle_session(entry);
        } catch (const DeliveryNotRecorded& e) {
            qCCritical(agent_offline).noquote().nospace()
                << "Sync error: " << QString::fromUtf8(e.what());
        }
    }
    return delivered;
}

SyncWorker::RowOutcome SyncWorker::replay_entry(const QueuedEntry& entry,
                                                std::optional<qint64> started_entry)
{
    if (belongs_to_another_user(entry.user_id)) {
        return RowOutcome::Skipped; // stays pending, no retry counted
    }
    const QJsonObject record = parse_object(entry.data, "entry data");
    const QString action = entry.action.value_or(QString());
    if (action == start_action) {
        return replay_start(entry, record);
    }
    if (action != stop_action) {
        return RowOutcome::Refused; // nothing to send for it
    }
    return replay_stop(entry, record, started_entry);
}

void SyncWorker::start_went_unanswered(const QString& local_entry_id, const QDateTime& sent_at,
                                       bool timed_out)
{
    const std::lock_guard lock(unanswered_mutex_);
    UnansweredStart& unanswered = unanswered_starts_[local_entry_id];
    if (unanswered.copies_sent.size() < max_copies_kept) {
        unanswered.copies_sent.append(sent_at); // each may have made an entry
    }
    unanswered.timed_out_at =
        timed_out ? std::optional(std::chrono::steady_clock::now()) : std::nullopt;
    keep_copy(local_entry_id, sent_at);
}

SyncWorker::RowOutcome SyncWorker::replay_start(const QueuedEntry& entry, const QJsonObject& record)
{
    const QString key =
        entry.local_entry_id.value_or(QStringLiteral("row ") % QString::number(entry.id));
    std::optional<UnansweredStart> unanswered;
    {
        const std::lock_guard lock(unanswered_mutex_);
        if (const auto found = unanswered_starts_.constFind(key);
            found != unanswered_starts_.constEnd()) {
            unanswered = *found;
        }
    }
    // A copy may have reached the server already: one that got no answer in
    // this run, or any from an earlier run, whose outcome this run never saw.
    // A server that keeps recorded times is the module that also knows the
    // session's local entry id: sent again, it answers with the entry it made.
    if (unanswered || (written_before_this_run(entry.id) && keeps_recorded_times() != true)) {
        // Never a second copy while the server may have the first, or may
        // still be making it.
        if (sent_in_pass_.contains(key)) {
            return RowOutcome::Skipped; // never two copies in one pass
        }
        bool answered = false;
        if (const std::optional<qint64> found =
                entry_of_session(entry, record, unanswered, answered)) {
            qCInfo(agent_offline).noquote().nospace()
                << "Start entry " << entry.id
                << (unanswered ? " was handled unanswered" : " reached the server before")
                << ": bound to server entry " << *found;
            forget_unanswered(key);
            started_entry_ = found;
            record_entry_synced(entry.id, started_entry_);
            forget_copies(key);
            count_lateness(entry, record, true);
            return RowOutcome::Delivered;
        }
        if (!answered) {
            return RowOutcome::Refused; // cannot tell whether the server has it
        }
        if (unanswered && unanswered->timed_out_at &&
            std::chrono::steady_clock::now() - *unanswered->timed_out_at < start_handling_window) {
            return RowOutcome::Skipped; // it may still be handled
        }
    }
    const auto sent_at = std::chrono::steady_clock::now();
    const QDateTime sent_wall = agent_clock::now_utc();
    sent_in_pass_.insert(key);
    keep_copy(key, sent_wall); // also past a crash or an unrecorded delivery
    const std::optional<QString> sent = recorded_server_time(record, entry, api);
    const std::optional<QJsonObject> result = api.start_tracking(
        json_id(record.value(QStringLiteral("task_id"))),
        json_id(record.value(QStringLiteral("project_id"))), sent, entry.local_entry_id);
    if (!succeeded(result)) {
        // A call that ran into the time-out may still be handled by the
        // server: the next pass waits for it before sending another copy.
        start_went_unanswered(key, sent_wall,
                              std::chrono::steady_clock::now() - sent_at >= slow_call);
        return RowOutcome::Refused;
    }
    forget_unanswered(key);
    const QJsonObject data = result->value(QStringLiteral("data")).toObject();
    started_entry_ = json_id(data.value(QStringLiteral("entry_id")));
    if (sent && started_entry_ && !keeps_recorded_times()) {
        learn_module(*started_entry_, *sent, data);
    }
    record_entry_synced(entry.id, started_entry_);
    forget_copies(key);
    count_lateness(entry, record, true);
    return RowOutcome::Delivered;
}

QString SyncWorker::module_key(const OdooAPI& client)
{
    return QStringLiteral("keeps_recorded_times ") % client.server_url % QLatin1Char(' ') %
           client.database;
}

std::optional<bool> SyncWorker::stored_module_answer(OfflineDatabase& store, const OdooAPI& client)
{
    try {
        if (const auto known = store.get_kv(module_key(client)); known && known->isBool()) {
            return known->toBool();
        }
    } catch (const std::exception&) {
        // Unknown until it can be read or learnt.
    }
    return std::nullopt;
}

std::optional<bool> SyncWorker::keeps_recorded_times()
{
    if (!keeps_recorded_times_) {
        keeps_recorded_times_ = stored_module_answer(db, api);
    }
    return keeps_recorded_times_;
}

void SyncWorker::learn_module(qint64 started_entry, const QString& sent, const QJsonObject& answer)
{
    // The entry's start as the server keeps it: in the answer when it says,
    // else from the running entry (the one just started, unless a later one runs).
    QString kept = answer.value(QStringLiteral("start_time")).toString();
    if (kept.isEmpty()) {
        const std::optional<QJsonObject> active = api.get_active_session();
        const QJsonObject running =
            succeeded(active) ? active->value(QStringLiteral("data")).toObject() : QJsonObject();
        if (json_id(running.value(QStringLiteral("entry_id"))) != started_entry) {
            return; // cannot tell this time
        }
        kept = running.value(QStringLiteral("start_time")).toString();
    }
    const std::optional<QDateTime> kept_at = server_time::parse(kept);
    const std::optional<QDateTime> sent_at = server_time::parse(sent);
    if (!kept_at || !sent_at) {
        return;
    }
    const bool keeps = std::abs(sent_at->secsTo(*kept_at)) <= 2;
    keeps_recorded_times_ = keeps;
    try {
        db.set_kv(module_key(api), keeps);
    } catch (const std::exception&) {
        // Learnt again at the next run.
    }
    qCInfo(agent_offline).noquote().nospace()
        << "This server " << (keeps ? "keeps" : "does not keep") << " recorded times";
    emit module_learnt(keeps);
}

void SyncWorker::forget_unanswered(const QString& key)
{
    const std::lock_guard lock(unanswered_mutex_);
    unanswered_starts_.remove(key);
}

SyncWorker::RowOutcome SyncWorker::replay_stop(const QueuedEntry& entry, const QJsonObject& record,
                                               std::optional<qint64> started_entry)
{
    std::optional<qint64> server_id = nonzero(entry.server_entry_id);
    if (!server_id) {
        server_id = nonzero(started_entry);
    }
    if (!server_id) {
        std::optional<QueuedEntry> start;
        try {
            start = db.find_start_entry(entry.local_entry_id);
        } catch (const std::exception&) {
            start.reset(); // a failed look-up counts as not found
        }
        if (start && !start->synced && unrecorded_entries_.contains(start->id)) {
            server_id = nonzero(unrecorded_entries_.value(start->id)); // delivered, in hand
        } else if (start && !start->synced) {
            // Its start has not reached the server yet. Keeping the stop
            // pending lets it close the entry that the start, once replayed,
            // opens; giving it up would leave that entry running for ever.
            return RowOutcome::Skipped;
        } else {
            server_id = start ? nonzero(start->server_entry_id) : std::nullopt;
        }
    }
    if (!server_id) {
        qCWarning(agent_offline).noquote().nospace()
            << "Skipping orphan stop entry " << entry.id << " (no server_id)";
        record_entry_synced(entry.id, std::nullopt);
        return RowOutcome::Skipped; // not a delivery
    }
    const int productivity = record.value(QStringLiteral("productivity")).toInt(0);
    std::optional<QJsonObject> result =
        api.stop_tracking(*server_id, productivity, recorded_server_time(record, entry, api));
    if (!succeeded(result) && refused_as_before_start(result)) {
        // The server started the entry after this end (it handled the start
        // late): without an end it closes the entry now rather than never.
        result = api.stop_tracking(*server_id, productivity);
    }
    if (!succeeded(result)) {
        // A stop whose answer was lost, or of an entry the server closed by
        // itself at a moment before this end (or without the rule that lets
        // the stop correct it), is refused for ever ("already stopped"): what
        // counts is that the server no longer runs the entry.
        const std::optional<QJsonObject> active = api.get_active_session();
        if (!active) {
            return RowOutcome::Refused; // cannot tell now
        }
        const QJsonObject running = active->value(QStringLiteral("data")).toObject();
        if (succeeded(active) && json_id(running.value(QStringLiteral("entry_id"))) == server_id) {
            // Refused while the entry runs on: after a few passes its end
            // goes, so that the entry is closed at least now.
            if (++refused_stops_[entry.id] < stop_refusals_before_bare_stop ||
                !succeeded(api.stop_tracking(*server_id, productivity))) {
                return RowOutcome::Refused;
            }
            qCInfo(agent_offline).noquote().nospace()
                << "Stop entry " << entry.id << " refused (" << render(result)
                << ") while server entry " << *server_id << " ran on: stopped without end_time";
        } else {
            qCInfo(agent_offline).noquote().nospace()
                << "Stop entry " << entry.id << " refused (" << render(result)
                << "), but server entry " << *server_id << " no longer runs: delivered";
        }
    }
    refused_stops_.remove(entry.id);
    record_entry_synced(entry.id, std::nullopt);
    count_lateness(entry, record, false);
    return RowOutcome::Delivered;
}

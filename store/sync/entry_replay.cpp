// The entry rows of a sync pass: replays of starts and stops, a session's stop
// right after its start, and deliveries before a live start.
#include "core/json_number.h"
#include "server/odoo_api.h"
#include "server/server_time.h"
#include "store/database/offline_database.h"
#include "store/local_time.h"
#include "store/sync/sync_replies.h"
#include "store/sync/sync_worker.h"

#include <chrono>
#include <exception>
#include <string>

using namespace sync_replies;

namespace {

constexpr int entry_batch = 10;
constexpr std::chrono::seconds live_start_budget{5};

// The recorded moment of a queued event as server time, for the replay: read
// with the UTC offset of its writing, and moved onto the server's clock.
std::optional<QString> recorded_server_time(const QJsonObject& record, const QueuedEntry& row,
                                            const OdooAPI& api)
{
    const QJsonValue stamp = record.value(QStringLiteral("timestamp"));
    const std::optional<qint64> at_us =
        stamp.isString() ? local_time::to_epoch_us(stamp.toString(), row.utc_offset) : std::nullopt;
    if (!at_us) {
        qCWarning(agent_offline).noquote().nospace()
            << "Entry " << row.id
            << " has no readable timestamp; replaying it without its recorded time";
        return std::nullopt;
    }
    return server_time::format(
        api.on_server_clock(QDateTime::fromMSecsSinceEpoch(*at_us / 1000, Qt::UTC)));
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
        const auto send_start = [&] {
            return api.start_tracking(json_id(record.value(QStringLiteral("task_id"))),
                                      json_id(record.value(QStringLiteral("project_id"))),
                                      recorded_server_time(record, entry, api),
                                      entry.local_entry_id);
        };
        std::optional<QJsonObject> result = send_start();
        if (!succeeded(result) && entry.local_entry_id) {
            // A lost answer (the server may have opened the entry, which a
            // later session's start would then close late) looks like a
            // refusal. Asked once more with the same local entry id, a server
            // that acted answers with the entry it made.
            result = send_start();
        }
        if (!succeeded(result)) {
            return RowOutcome::Refused;
        }
        const QJsonObject data = result->value(QStringLiteral("data")).toObject();
        started_entry_ = json_id(data.value(QStringLiteral("entry_id")));
        record_entry_synced(entry.id, started_entry_);
        return RowOutcome::Delivered;
    }
    if (action != stop_action) {
        return RowOutcome::Refused; // nothing to send for it
    }
    return replay_stop(entry, record, started_entry);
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
    const std::optional<QJsonObject> result =
        api.stop_tracking(*server_id, productivity, recorded_server_time(record, entry, api));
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
            return RowOutcome::Refused;
        }
        qCInfo(agent_offline).noquote().nospace()
            << "Stop entry " << entry.id << " refused (" << render(result) << "), but server entry "
            << *server_id << " no longer runs: delivered";
    }
    record_entry_synced(entry.id, std::nullopt);
    return RowOutcome::Delivered;
}

// What the sync worker tells of a server that dates entries when it handles
// them: the notice, and how much of the sessions' time moved.
#include "core/clock.h"
#include "store/database/store_rows.h"
#include "store/local_time.h"
#include "store/sync/sync_worker.h"

void SyncWorker::tell_offline_times_once()
{
    if (not_kept_told_ || keeps_recorded_times() != false) {
        return;
    }
    not_kept_told_ = true;
    emit offline_times_not_kept(ledger_.total(module_key(api)));
}

void SyncWorker::count_lateness(const QueuedEntry& entry, const QJsonObject& record, bool is_start)
{
    if (!entry.local_entry_id || keeps_recorded_times() == true) {
        return; // a server that keeps the recorded times moves nothing
    }
    const QJsonValue stamp = record.value(QStringLiteral("timestamp"));
    const std::optional<qint64> at_us =
        stamp.isString() ? local_time::to_epoch_us(stamp.toString(), entry.utc_offset)
                         : std::nullopt;
    if (!at_us) {
        return;
    }
    const qint64 late_seconds =
        QDateTime::fromMSecsSinceEpoch(*at_us / 1000, Qt::UTC).secsTo(agent_clock::now_utc());
    if (is_start) {
        ledger_.start_sent(*entry.local_entry_id, late_seconds);
        return;
    }
    if (keeps_recorded_times() != false) {
        return; // unknown still: nothing to tell
    }
    if (const std::optional<qint64> total =
            ledger_.stop_sent(module_key(api), *entry.local_entry_id, late_seconds)) {
        not_kept_told_ = true;
        emit offline_times_not_kept(*total);
    }
}

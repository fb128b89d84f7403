#include "store/sync_worker.h"

#include "core/clock.h"
#include "core/json_number.h"
#include "core/settings_keys.h"
#include "server/odoo_api.h"
#include "store/local_time.h"
#include "store/offline_database.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <stdexcept>

namespace {

const QString start_action = QStringLiteral("start");
const QString stop_action = QStringLiteral("stop");

// A server id as JSON gives it (json_integer); 0 is none.
std::optional<qint64> json_id(const QJsonValue& value)
{
    const std::optional<qint64> id = json_integer(value);
    return id && *id != 0 ? id : std::nullopt;
}

std::optional<qint64> nonzero(const std::optional<qint64>& id)
{
    return id && *id != 0 ? id : std::nullopt;
}

QJsonObject parse_object(const std::optional<QString>& text, const char* what)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text ? text->toUtf8() : QByteArray(), &error);
    if (!doc.isObject()) {
        throw std::runtime_error(std::string("unreadable ") + what);
    }
    return doc.object();
}

bool succeeded(const std::optional<QJsonObject>& result)
{
    return result && result->value(QStringLiteral("success")) == QJsonValue(true);
}

QString render(const std::optional<QJsonObject>& result)
{
    return result ? QString::fromUtf8(QJsonDocument(*result).toJson(QJsonDocument::Compact))
                  : QStringLiteral("None");
}

// The recorded moment of a queued event as server time, for the replay.
std::optional<QString> recorded_server_time(const QJsonObject& record, qint64 row_id)
{
    const QJsonValue stamp = record.value(QStringLiteral("timestamp"));
    std::optional<QString> server_time =
        stamp.isString() ? local_time::to_server_time(stamp.toString()) : std::nullopt;
    if (!server_time) {
        qCWarning(agent_offline).noquote().nospace()
            << "Entry " << row_id
            << " has no readable timestamp; replaying it without its recorded time";
    }
    return server_time;
}

// A delivery the server confirmed that the store could not record: sending
// more would replay it on every pass, so the pass ends here.
class DeliveryNotRecorded final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr qint64 purge_interval_s = 3600;
constexpr int entry_batch = 10;
constexpr std::chrono::seconds live_start_budget{5};

} // namespace

SyncWorker::SyncWorker(OdooAPI& api_, OfflineDatabase& db_, QObject* parent)
    : QThread(parent), api(api_), db(db_)
{
}

SyncWorker::~SyncWorker()
{
    stop();
    wait();
}

void SyncWorker::stop()
{
    running = false;
    std::lock_guard lock(pause_mutex_);
    pause_.notify_all();
}

void SyncWorker::run()
{
    while (running) {
        run_pass();
        emit pass_finished();
        std::unique_lock lock(pause_mutex_);
        pause_.wait_for(lock, std::chrono::milliseconds(pause_ms), [this] { return !running; });
    }
}

std::unique_lock<std::timed_mutex> SyncWorker::hold_replays(std::chrono::milliseconds wait)
{
    std::unique_lock lock(replay_gate_, std::defer_lock);
    if (!lock.try_lock_for(wait)) {
        qCWarning(agent_offline) << "A replay is still under way; starting without waiting";
    }
    return lock;
}

bool SyncWorker::wait_first_pass(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(pause_mutex_);
    return first_pass_.wait_for(lock, timeout, [this] { return first_pass_done() || !running; }) &&
           first_pass_done();
}

int SyncWorker::retention_days()
{
    const QSettings settings(settings_keys::organisation, settings_keys::store::group);
    return settings.value(settings_keys::store::retention_days, default_retention_days).toInt();
}

void SyncWorker::purge_old_rows()
{
    const QDateTime now = agent_clock::now();
    if (last_purge_ && last_purge_->secsTo(now) < purge_interval_s && *last_purge_ <= now) {
        return;
    }
    last_purge_ = now;
    const int days = retention_days();
    if (days < 1) {
        return;
    }
    try {
        const PurgeCounts removed = db.purge_synced_before(now.addDays(-days));
        if (removed.screenshots > 0 || removed.entries > 0) {
            qCInfo(agent_offline).noquote().nospace()
                << "Purged synced rows older than " << days << " days: " << removed.screenshots
                << " screenshots, " << removed.entries << " entries";
        }
    } catch (const std::exception& e) {
        qCWarning(agent_offline).noquote().nospace()
            << "Purge of old rows failed: " << QString::fromUtf8(e.what());
    }
}

void SyncWorker::run_pass()
{
    struct PassEnd {
        SyncWorker& worker;
        ~PassEnd()
        {
            {
                std::lock_guard lock(worker.pause_mutex_);
                ++worker.passes_done_;
            }
            worker.first_pass_.notify_all();
        }
    } pass_end{*this};
    purge_old_rows();
    try {
        if (!api.check_connection()) {
            return;
        }
        if (!api.renew_session_if_expired()) {
            // Signed out by the server: nothing can be delivered, and no row
            // should count a refusal for it.
            return;
        }
        delivery_told_ = false;
        const int entries = sync_entries();
        const int screenshots = sync_screenshots();
        if (entries > 0 || screenshots > 0) {
            emit sync_completed(entries, screenshots);
            qCInfo(agent_offline).noquote().nospace()
                << "Sync completed: " << entries << " entries, " << screenshots << " screenshots";
        }
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        qCCritical(agent_offline).noquote().nospace() << "Sync error: " << text;
        emit sync_failed(text);
    }
}

void SyncWorker::tell_delivery()
{
    if (delivery_told_) {
        return;
    }
    delivery_told_ = true;
    emit delivery_started();
}

bool SyncWorker::belongs_to_another_user(const std::optional<qint64>& row_user) const
{
    return row_user && *row_user != 0 && row_user != api.uid;
}

void SyncWorker::record_entry_synced(qint64 row_id, std::optional<qint64> server_entry_id)
{
    try {
        db.mark_entry_synced(row_id, server_entry_id);
        unrecorded_entries_.remove(row_id);
    } catch (const std::exception& e) {
        // Kept in hand: it is recorded later, never sent again by this run.
        unrecorded_entries_.insert(row_id, server_entry_id);
        throw DeliveryNotRecorded("entry " + std::to_string(row_id) +
                                  " was delivered but cannot be marked synced: " + e.what());
    }
}

void SyncWorker::record_screenshot_synced(qint64 row_id, std::optional<qint64> server_shot_id)
{
    try {
        db.mark_screenshot_synced(row_id, server_shot_id);
    } catch (const std::exception& e) {
        throw DeliveryNotRecorded("screenshot " + std::to_string(row_id) +
                                  " was delivered but cannot be marked synced: " + e.what());
    }
}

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
            stop = started_entry_ ? db.find_pending_stop(*entry.local_entry_id) : std::nullopt;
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
                                      recorded_server_time(record, entry.id), entry.local_entry_id);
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
        api.stop_tracking(*server_id, productivity, recorded_server_time(record, entry.id));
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

int SyncWorker::sync_screenshots()
{
    int delivered = 0;
    const QList<QueuedScreenshot> shots = db.get_ready_screenshots(5, api.uid);
    if (!shots.isEmpty()) {
        tell_delivery();
    }
    for (const QueuedScreenshot& shot : shots) {
        try {
            switch (upload_screenshot_row(shot)) {
            case RowOutcome::Delivered:
                ++delivered;
                break;
            case RowOutcome::Refused:
                db.increment_retry(QueueTable::Screenshots, shot.id);
                break;
            case RowOutcome::Skipped:
                break;
            }
        } catch (const DeliveryNotRecorded&) {
            throw;
        } catch (const std::exception& e) {
            qCCritical(agent_offline).noquote().nospace()
                << "Error syncing screenshot " << shot.id << ": " << QString::fromUtf8(e.what());
            try {
                db.increment_retry(QueueTable::Screenshots, shot.id);
            } catch (const std::exception&) {
                // The row stays pending either way.
            }
        }
    }
    return delivered;
}

std::optional<qint64> SyncWorker::session_entry_id(const QueuedScreenshot& shot)
{
    if (!shot.local_entry_id) {
        return std::nullopt; // a session taken over from the server
    }
    if (shot.local_entry_id->startsWith(QLatin1String("local_"))) {
        const std::optional<QueuedEntry> start = db.find_start_entry(shot.local_entry_id);
        return start ? nonzero(start->server_entry_id) : std::nullopt;
    }
    bool ok = false;
    const qint64 id = shot.local_entry_id->toLongLong(&ok);
    return ok ? nonzero(id) : std::nullopt;
}

SyncWorker::RowOutcome SyncWorker::upload_screenshot_row(const QueuedScreenshot& shot)
{
    if (belongs_to_another_user(shot.user_id)) {
        return RowOutcome::Skipped;
    }
    const std::optional<qint64> server_entry_id = session_entry_id(shot);
    if (!server_entry_id) {
        return RowOutcome::Skipped; // its session has no server entry (yet): no retry counted
    }
    // A direct upload of this row may be under way, or may have delivered it
    // since the batch was read.
    if (!db.try_claim_upload(shot.id)) {
        return RowOutcome::Skipped;
    }
    const OfflineDatabase::UploadClaim claim(db, shot.id);

    const QJsonObject metadata = parse_object(shot.meta_data, "screenshot metadata");
    const QString image = QString::fromLatin1(shot.image_data.toBase64());
    const std::optional<QJsonObject> result =
        api.upload_screenshot(*server_entry_id, image, metadata);
    qCInfo(agent_offline).noquote().nospace() << "*** UPLOAD RESPONSE ***: " << render(result);
    if (!succeeded(result)) {
        return RowOutcome::Refused;
    }

    const QJsonObject data = result->value(QStringLiteral("data")).toObject();
    std::optional<qint64> server_shot_id = json_id(data.value(QStringLiteral("screenshot_id")));
    if (!server_shot_id) {
        server_shot_id = json_id(data.value(QStringLiteral("id")));
    }
    if (!server_shot_id) {
        qCWarning(agent_offline).noquote().nospace()
            << "No ID in response. Trying fallback search...";
        try {
            server_shot_id = fallback_screenshot_id(*server_entry_id);
            if (server_shot_id) {
                qCInfo(agent_offline).noquote().nospace()
                    << "Fallback retrieved Server ID: " << *server_shot_id;
            }
        } catch (const std::exception& fb_err) {
            qCCritical(agent_offline).noquote().nospace()
                << "Fallback ID fetch failed: " << QString::fromUtf8(fb_err.what());
        }
    }
    if (server_shot_id) {
        record_screenshot_synced(shot.id, server_shot_id);
    } else {
        qCCritical(agent_offline).noquote().nospace()
            << "CRITICAL: Could not determine Server ID for screenshot " << shot.id
            << ". Deletion will fail.";
        record_screenshot_synced(shot.id, std::nullopt);
    }
    return RowOutcome::Delivered;
}

std::optional<qint64> SyncWorker::fallback_screenshot_id(qint64 server_entry_id)
{
    const QJsonObject params{
        {QStringLiteral("model"), QStringLiteral("time.tracking.screenshot")},
        {QStringLiteral("method"), QStringLiteral("search_read")},
        // [[["entry_id", "=", id]]]. Each inner list is wrapped in QJsonValue:
        // clang and MSVC read a braced QJsonArray of one QJsonArray as a copy.
        {QStringLiteral("args"),
         QJsonArray{QJsonValue(QJsonArray{QJsonValue(
             QJsonArray{QStringLiteral("entry_id"), QStringLiteral("="), server_entry_id})})}},
        {QStringLiteral("kwargs"),
         QJsonObject{{QStringLiteral("fields"), QJsonArray{QStringLiteral("id")}},
                     {QStringLiteral("limit"), 1},
                     {QStringLiteral("order"), QStringLiteral("create_date desc")}}},
    };
    const std::optional<QJsonValue> found = api.call_api(
        QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read"), params);
    if (!found || !found->isArray() || found->toArray().isEmpty()) {
        return std::nullopt;
    }
    return json_id(found->toArray().first().toObject().value(QStringLiteral("id")));
}

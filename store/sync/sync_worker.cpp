#include "store/sync/sync_worker.h"

#include "core/clock.h"
#include "core/settings_keys.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_replies.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <QFileInfo>
#include <QSettings>
#include <string>

using namespace sync_replies;

namespace {

constexpr qint64 purge_interval_s = 3600;

// The pause between passes; tests shorten it.
std::atomic<std::chrono::milliseconds::rep> pause_between_passes{
    std::chrono::milliseconds(SyncWorker::default_pause).count()};

} // namespace

void SyncWorker::set_pause(std::chrono::milliseconds pause)
{
    pause_between_passes = pause.count();
}

std::chrono::milliseconds SyncWorker::pause()
{
    return std::chrono::milliseconds(pause_between_passes.load());
}

SyncWorker::SyncWorker(OdooAPI& api_, OfflineDatabase& db_, QObject* parent)
    : QThread(parent), api(api_), db(db_)
{
    try {
        last_row_of_earlier_runs_ = db.last_entry_row();
    } catch (const std::exception&) {
        // Unknown: every start without a server id is first looked for.
    }
}

SyncWorker::~SyncWorker()
{
    stop();
    wait();
    // Shots never sent stay queued; their claims must not outlive the worker.
    for (const FreshScreenshot& shot : fresh_) {
        if (shot.row_id) {
            db.release_upload(*shot.row_id);
        }
    }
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
        pause_sending_fresh();
    }
}

void SyncWorker::pause_sending_fresh()
{
    const auto until = std::chrono::steady_clock::now() + pause();
    std::unique_lock lock(pause_mutex_);
    while (pause_.wait_until(lock, until, [this] { return !running || !fresh_.empty(); }) &&
           running) {
        lock.unlock();
        send_fresh_screenshots();
        lock.lock();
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
    check_store_file();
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
        // Handed over before this pass: ahead of the backlog.
        send_fresh_screenshots();
        const int entries = sync_entries();
        tell_offline_times_once();
        check_watched_entry();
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

void SyncWorker::check_store_file()
{
    const QString path = db.path();
    if (store_lost_ || path.isEmpty() || path == QLatin1String(":memory:")) {
        return;
    }
    const QFileInfo file(path);
    const QDateTime born = file.exists() ? file.birthTime() : QDateTime();
    if (!store_born_.isValid()) {
        store_born_ = born;
    }
    QString reason;
    if (!file.exists()) {
        reason = QStringLiteral("its file was deleted (") % path % QLatin1Char(')');
    } else if (born.isValid() && store_born_.isValid() && born != store_born_) {
        reason = QStringLiteral("its file was replaced (") % path % QLatin1Char(')');
    }
    if (!reason.isEmpty()) {
        store_lost_ = true;
        qCCritical(agent_offline).noquote().nospace() << "Store file lost: " << reason;
        emit store_file_lost(reason);
    }
}

void SyncWorker::watch_entry(std::optional<qint64> server_entry)
{
    watched_entry_.store(server_entry.value_or(0));
}

void SyncWorker::check_watched_entry()
{
    const qint64 watched = watched_entry_.load();
    if (watched == 0) {
        return;
    }
    const std::optional<QJsonObject> active = api.get_active_session();
    if (!active) {
        return; // no answer: cannot tell
    }
    const QJsonObject data = active->value(QStringLiteral("data")).toObject();
    // 0: nothing runs (entry ids are above 0).
    const qint64 running =
        active->value(QStringLiteral("success")).toBool()
            ? sync_replies::json_id(data.value(QStringLiteral("entry_id"))).value_or(0)
            : 0;
    if (running == watched || watched_entry_.load() != watched) {
        return; // still ours, or the session moved on meanwhile
    }
    try {
        if (running != 0 && db.start_bound_to(running)) {
            return; // a replayed session of this machine, open beside it for a moment
        }
    } catch (const std::exception&) {
        return; // cannot tell
    }
    qCInfo(agent_offline).noquote().nospace()
        << "Server entry " << watched << " no longer runs on the server";
    emit watched_entry_gone(watched, running);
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

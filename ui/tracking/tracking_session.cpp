// The tracking session: selecting a task, starting and stopping online or
// offline, adopting the server's running session, the presence stops and the
// rows the store refused.
#include "ui/tracking/tracking_session.h"

#include "core/agent_config.h"
#include "core/clock.h"
#include "core/json_number.h"
#include "server/odoo_api.h"
#include "server/server_time.h"
#include "store/database/offline_database.h"
#include "store/local_time.h"
#include "store/sync/offline_time_ledger.h"
#include "store/sync/sync_worker.h"
#include "ui/tracking/console.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <utility>

namespace {

// How long a live start waits for a replayed session under way to close.
constexpr std::chrono::milliseconds replay_wait{5000};
constexpr double sleep_gap_seconds = 60.0; // a longer gap between checks is a sleep

QString answer_text(const std::optional<QJsonObject>& answer)
{
    if (!answer) {
        return QStringLiteral("None");
    }
    return QString::fromUtf8(QJsonDocument(*answer).toJson(QJsonDocument::Compact));
}

bool succeeded(const std::optional<QJsonObject>& answer)
{
    return answer && answer->value(QStringLiteral("success")).toBool();
}

std::optional<qint64> entry_id_of(const QJsonObject& data)
{
    return json_integer(data.value(QStringLiteral("entry_id")));
}

std::optional<qint64> project_id_of(const QJsonObject& task)
{
    const QJsonValue project = task.value(QStringLiteral("project_id"));
    return project.isArray() ? json_integer(project.toArray().at(0)) : std::nullopt;
}

std::optional<qint64> task_id_of(const QJsonObject& task)
{
    return json_integer(task.value(QStringLiteral("id")));
}

double wall_seconds()
{
    return static_cast<double>(agent_clock::now_utc().toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

TrackingSession::TrackingSession(OdooAPI& api, OfflineDatabase& db, const QJsonObject& config,
                                 QObject* parent)
    : QObject(parent), api_(api), db_(db), config_(config), last_alive_time_(wall_seconds())
{
}

TrackingSession::~TrackingSession() = default;

void TrackingSession::set_sync_worker(SyncWorker* worker)
{
    sync_worker_ = worker;
}

void TrackingSession::set_state(State state)
{
    if (state == state_) {
        return;
    }
    const State previous = std::exchange(state_, state);
    if (sync_worker_) {
        sync_worker_->watch_entry(state == State::Running ? entry_id_ : std::nullopt);
    }
    emit state_changed(state, previous);
}

void TrackingSession::select_task(const QJsonObject& task)
{
    current_project_ = task;
}

QString TrackingSession::make_local_entry_id()
{
    const qint64 second = agent_clock::now().toSecsSinceEpoch();
    QString id = QStringLiteral("local_") % QString::number(second);
    // Rows of two sessions must never share an id, even within one second.
    if (second == last_local_id_second_) {
        id += QLatin1Char('_') % QString::number(++local_id_suffix_);
    } else {
        last_local_id_second_ = second;
        local_id_suffix_ = 0;
    }
    return id;
}

void TrackingSession::recover_started_entry(const QString& line)
{
    QThread::msleep(1000);
    const auto active = api_.get_active_session();
    const QJsonObject data =
        active ? active->value(QStringLiteral("data")).toObject() : QJsonObject();
    if (succeeded(active) && !data.isEmpty()) {
        entry_id_ = entry_id_of(data);
        console_line(line % (entry_id_ ? QString::number(*entry_id_) : QStringLiteral("None")));
    }
}

void TrackingSession::start(std::optional<QDateTime> started_at)
{
    if (is_tracking()) {
        console_line(QStringLiteral("Already tracking - stopping previous session first."));
        stop(true, started_at); // a switch: the old session ends where the new one begins
        QCoreApplication::processEvents();
    }
    if (!current_project_) {
        emit no_task_selected();
        return;
    }
    const QJsonObject task = *current_project_;
    const std::optional<qint64> task_id = task_id_of(task);
    const std::optional<qint64> project_id = project_id_of(task);

    local_entry_id_ = make_local_entry_id();
    // The steady clock is the frame of every recorded moment.
    const QDateTime now = agent_clock::steady_now();
    start_time_ = started_at && started_at->isValid() && *started_at < now ? *started_at : now;
    elapsed_seconds_ = 0;
    active_seconds_ = 0;
    try {
        previous_task_seconds_ = db_.get_task_duration_today(task_id, api_.uid);
    } catch (...) {
        previous_task_seconds_ = 0;
    }
    set_state(State::Starting);

    // Older sessions first: the server would close a replayed entry still
    // open, or one whose stop is queued, at this start. Bounded, so a slow
    // replay only delays the start.
    std::unique_lock<std::timed_mutex> replays;
    if (sync_worker_ && api_.is_online.load()) {
        replays = sync_worker_->hold_replays(replay_wait);
        sync_worker_->deliver_before_live_start(replays);
    }
    if (api_.is_online.load()) {
        const QDateTime sent_at = agent_clock::now_utc();
        const auto sent_steady = std::chrono::steady_clock::now();
        try {
            console_line(QStringLiteral("Attempting start_tracking for Task ") %
                         (task_id ? QString::number(*task_id) : QStringLiteral("None")) %
                         QStringLiteral("..."));
            // Dated like a replay: a server that handles the call late still
            // starts the entry when the user did.
            const auto answer = api_.start_tracking(
                task_id, project_id, server_time::format(api_.on_server_clock(*start_time_)),
                local_entry_id_);
            console_line(QStringLiteral("Start Result: ") % answer_text(answer));
            if (succeeded(answer)) {
                entry_id_ = entry_id_of(answer->value(QStringLiteral("data")).toObject());
            } else {
                console_line(QStringLiteral("Start failed/ambiguous. Checking active session..."));
                recover_started_entry(QStringLiteral("Self-Healed: Recovered entry "));
            }
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Start Exception: ") % QString::fromUtf8(e.what()));
            try {
                recover_started_entry(QStringLiteral("Self-Healed (Exception): Recovered entry "));
            } catch (...) {
            }
        }
        if (!entry_id_ && sync_worker_) {
            // The server may still make the entry: the replay of the start
            // row asks for it before it sends another copy.
            sync_worker_->start_went_unanswered(*local_entry_id_, sent_at,
                                                std::chrono::steady_clock::now() - sent_steady >=
                                                    SyncWorker::slow_call);
        }
    }

    const QJsonObject data{
        {QStringLiteral("timestamp"), local_time::to_record_text(*start_time_)},
        {QStringLiteral("task_id"), task_id ? QJsonValue(*task_id) : QJsonValue()},
        {QStringLiteral("project_id"), project_id ? QJsonValue(*project_id) : QJsonValue()}};
    const bool synced = api_.is_online.load() && entry_id_.has_value();
    if (!record_entry(QStringLiteral("start"), data, synced, synced ? entry_id_ : std::nullopt) &&
        !entry_id_) {
        // Neither the server nor this computer would keep the time: no session.
        unwritten_rows_.pop_back();
        local_entry_id_.reset();
        start_time_.reset();
        elapsed_seconds_ = 0;
        set_state(State::Stopped);
        return;
    }
    // Otherwise the server runs the entry, and the start row is written later.
    set_state(State::Running);
}

void TrackingSession::flush_unwritten_rows()
{
    while (!unwritten_rows_.empty()) {
        const UnwrittenRow& row = unwritten_rows_.front();
        try {
            db_.add_entry(row.action, row.local_entry_id, row.data, row.user_id, row.synced,
                          row.server_entry, row.written_at);
        } catch (const std::exception& e) {
            emit row_refused(QString::fromUtf8(e.what()));
            return; // still refused; kept for the next try
        }
        unwritten_rows_.erase(unwritten_rows_.begin());
    }
}

std::optional<qint64> TrackingSession::write_held_stop(const QJsonObject& data)
{
    flush_unwritten_rows();
    if (!unwritten_rows_.empty()) {
        return std::nullopt; // it keeps its place behind the rows still unwritten
    }
    try {
        const qint64 row = db_.add_entry_held(QStringLiteral("stop"), local_entry_id_, data,
                                              api_.uid, entry_id_, agent_clock::steady_now());
        emit row_written();
        return row;
    } catch (const std::exception&) {
        return std::nullopt; // written after the direct stop, or kept for later
    }
}

void TrackingSession::settle_held_stop(qint64 row, bool stopped_online)
{
    if (stopped_online) {
        try {
            db_.mark_entry_synced(row, entry_id_);
        } catch (const std::exception& e) {
            // The worker sends it once more; the server no longer runs the entry.
            console_line(QStringLiteral("Failed to mark the stop synced: ") %
                         QString::fromUtf8(e.what()));
        }
    }
    db_.release_entry(row);
}

bool TrackingSession::record_entry(const QString& action, const QJsonObject& data, bool synced,
                                   std::optional<qint64> server_entry)
{
    UnwrittenRow row{action,       local_entry_id_,          data, api_.uid, synced,
                     server_entry, agent_clock::steady_now()};
    flush_unwritten_rows();
    if (unwritten_rows_.empty()) {
        try {
            db_.add_entry(row.action, row.local_entry_id, row.data, row.user_id, row.synced,
                          row.server_entry, row.written_at);
            emit row_written();
            return true;
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Failed to record ") % action %
                         QStringLiteral(" entry (kept, written again later): ") %
                         QString::fromUtf8(e.what()));
            emit row_refused(QString::fromUtf8(e.what()));
        }
    }
    unwritten_rows_.push_back(std::move(row));
    return false;
}

QDateTime TrackingSession::session_end(const std::optional<QDateTime>& ended_at) const
{
    QDateTime end = agent_clock::steady_now();
    for (const std::optional<QDateTime>& earlier : {ended_at, gap_end_}) {
        if (earlier && earlier->isValid() && *earlier < end) {
            end = *earlier;
        }
    }
    return start_time_ ? std::max(end, *start_time_) : end;
}

bool TrackingSession::send_live_stop(qint64 entry, int productivity, const QDateTime& end)
{
    const auto answer =
        api_.stop_tracking(entry, productivity, server_time::format(api_.on_server_clock(end)));
    if (succeeded(answer)) {
        return true;
    }
    // The server started the entry after this end (its start was handled
    // late): without an end it closes the entry now, which is the best left.
    const QString error = answer ? answer->value(QStringLiteral("error")).toString() : QString();
    if (error.contains(QStringLiteral("before"), Qt::CaseInsensitive)) {
        console_line(QStringLiteral("Stop refused (") % error %
                     QStringLiteral("); sending it again without end_time"));
        return succeeded(api_.stop_tracking(entry, productivity));
    }
    return false;
}

void TrackingSession::stop(bool capture_final_screenshot, std::optional<QDateTime> ended_at)
{
    if (!is_tracking()) {
        return;
    }
    if (capture_final_screenshot) {
        emit final_screenshot_due();
    }
    set_state(State::Stopping);

    const QDateTime end = session_end(ended_at);
    gap_end_.reset();
    if (start_time_) {
        elapsed_seconds_ = std::max<qint64>(0, start_time_->msecsTo(end) / 1000);
    }
    today_seconds_ += elapsed_seconds_;

    int productivity = 0;
    if (elapsed_seconds_ > 0) {
        productivity =
            static_cast<int>(std::min<qint64>(100, active_seconds_ * 100 / elapsed_seconds_));
    }

    const QJsonObject data{{QStringLiteral("timestamp"), local_time::to_record_text(end)},
                           {QStringLiteral("duration"), elapsed_seconds_},
                           {QStringLiteral("productivity"), productivity}};
    const bool direct = api_.is_online.load() && entry_id_.has_value();
    // Written before the direct stop, so that a crash or a forced end while it
    // waits keeps it, and held from the sync worker meanwhile: never sent twice.
    const std::optional<qint64> held = direct ? write_held_stop(data) : std::nullopt;
    bool stopped_online = false;
    if (direct) {
        try {
            stopped_online = send_live_stop(*entry_id_, productivity, end);
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Direct stop failed: ") % QString::fromUtf8(e.what()));
        }
    }
    if (held) {
        settle_held_stop(*held, stopped_online);
    } else {
        record_entry(QStringLiteral("stop"), data, stopped_online, entry_id_);
    }

    entry_id_.reset();
    local_entry_id_.reset();
    set_state(State::Stopped);
}

void TrackingSession::on_server_entry_gone(qint64 server_entry, qint64 running)
{
    not_adoptable_.insert(server_entry);
    if (running != 0) {
        not_adoptable_.insert(running);
    }
    if (!is_tracking() || entry_id_ != server_entry) {
        return; // a session that has moved on already
    }
    console_line(QStringLiteral("Server entry ") % QString::number(server_entry) %
                 QStringLiteral(" was stopped on the server; stopping here"));
    set_state(State::Stopping);
    const QDateTime end = session_end(std::nullopt);
    elapsed_seconds_ = start_time_ ? std::max<qint64>(0, start_time_->msecsTo(end) / 1000) : 0;
    today_seconds_ += elapsed_seconds_;
    // Delivered as it is: the server has closed the entry already, and a
    // stop sent now could only be refused or end another device's entry.
    const QJsonObject data{{QStringLiteral("timestamp"), local_time::to_record_text(end)},
                           {QStringLiteral("duration"), elapsed_seconds_},
                           {QStringLiteral("productivity"), 0}};
    record_entry(QStringLiteral("stop"), data, true, entry_id_);
    entry_id_.reset();
    local_entry_id_.reset();
    set_state(State::Stopped);
    emit session_notice(tr(stopped_on_server_message.toUtf8().constData()));
}

void TrackingSession::adopt(const QJsonObject& data)
{
    const std::optional<qint64> server_entry = entry_id_of(data);
    if (data.isEmpty() || !server_entry || is_tracking() || !may_adopt(*server_entry, data)) {
        return;
    }
    entry_id_ = server_entry;

    // Server times are UTC; the session's start is kept in local wall-clock time.
    QDateTime started = QDateTime::fromString(data.value(QStringLiteral("start_time")).toString(),
                                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (started.isValid()) {
        started.setTimeSpec(Qt::UTC);
        start_time_ = started.toLocalTime();
    } else {
        start_time_ = agent_clock::now();
    }
    set_state(State::Running);

    // A total taken from the server already holds this session up to then.
    if (server_total_taken_at_) {
        today_seconds_ = std::max<qint64>(
            0, today_seconds_ - running_session_seconds_on_server(*server_total_taken_at_));
    }
}

qint64 TrackingSession::start_epoch_ms()
{
    // Equal local times compare without a conversion.
    if (!start_epoch_ || start_epoch_->first != *start_time_) {
        start_epoch_.emplace(*start_time_, start_time_->toMSecsSinceEpoch());
    }
    return start_epoch_->second;
}

qint64 TrackingSession::refresh_elapsed()
{
    if (!start_time_) {
        return elapsed_seconds_;
    }
    // A clock set back never makes the session negative, nor does a step
    // enter it. Instants are enough: no local time is needed for a duration.
    elapsed_seconds_ = std::max<qint64>(
        0, (agent_clock::steady_now_utc().toMSecsSinceEpoch() - start_epoch_ms()) / 1000);
    return elapsed_seconds_;
}

void TrackingSession::count_active_second()
{
    ++active_seconds_;
}

double TrackingSession::idle_limit_seconds() const
{
    return agent_config::idle_limit_seconds(config_.value(QStringLiteral("idle_minutes")));
}

bool TrackingSession::stop_if_idle(double idle_seconds, std::optional<QDateTime> ended_at)
{
    // At least a minute: a limit of 0 or less would end every session at once.
    if (!is_tracking() || !(idle_seconds > idle_limit_seconds())) {
        return false;
    }
    stop(true, ended_at);
    return true;
}

bool TrackingSession::check_sleep_gap()
{
    const double now = wall_seconds();
    // Only time that passed is a sleep, not a clock set forward (or back).
    const double gap = clock_gap_.take();
    const bool slept = gap > sleep_gap_seconds;
    if (slept) {
        console_line(QStringLiteral("Sleep detected! Gap: %1s").arg(gap, 0, 'f', 1));
        stop_after_gap(
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last_alive_time_ * 1000.0), Qt::UTC)
                .toLocalTime());
    }
    last_alive_time_ = now;
    flush_unwritten_rows();
    deliver_unwritten_rows();
    mark_alive();
    follow_day_change();
    return slept;
}

void TrackingSession::stop_after_gap(const QDateTime& last_alive)
{
    if (!is_tracking()) {
        return;
    }
    console_line(QStringLiteral("Stopping tracking due to sleep..."));
    // The time asleep is not work: the entry ends when the agent was last alive.
    gap_end_ = last_alive;
    const bool live = api_.is_online.load();
    stop(true);
    gap_end_.reset();
    // A server that ignores end_time ended the entry at the wake: say so.
    if (live && SyncWorker::stored_module_answer(db_, api_) == false) {
        emit session_notice(
            OfflineTimeLedger::slept_text(last_alive.secsTo(agent_clock::steady_now())));
    }
}

void TrackingSession::stop_for_lock()
{
    if (is_tracking()) {
        stop(false);
    }
}

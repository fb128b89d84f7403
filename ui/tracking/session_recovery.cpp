// Start-up recovery of sessions that ended with the previous run (a crash, a
// kill, a power loss), the last alive moment that dates their end, and the
// rules for adopting a session the server reports as running.
#include "core/clock.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "store/local_time.h"
#include "ui/tracking/console.h"
#include "ui/tracking/tracking_session.h"

#include <algorithm>
#include <QJsonObject>
#include <QLocale>

namespace {

std::optional<QDateTime> server_start_of(const QJsonObject& data)
{
    QDateTime started = QDateTime::fromString(data.value(QStringLiteral("start_time")).toString(),
                                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!started.isValid()) {
        return std::nullopt;
    }
    started.setTimeSpec(Qt::UTC);
    return started.toLocalTime();
}

} // namespace

QString TrackingSession::ended_with_previous_run_message(const QDateTime& end)
{
    return tr("Your last session ended at %1, when the agent stopped")
        .arg(QLocale::c().toString(end.time(), QStringLiteral("HH:mm")));
}

QString TrackingSession::last_alive_key()
{
    return QStringLiteral("last_alive");
}

void TrackingSession::mark_alive()
{
    db_.set_kv(last_alive_key(),
               static_cast<double>(agent_clock::now_utc().toMSecsSinceEpoch()) / 1000.0);
}

void TrackingSession::write_recovered_stop(const std::optional<QString>& local_id,
                                           std::optional<qint64> server_entry,
                                           const QDateTime& started, const QDateTime& ended)
{
    const QDateTime end = std::max(started, ended);
    const QJsonObject data{{QStringLiteral("timestamp"), local_time::to_record_text(end)},
                           {QStringLiteral("duration"), started.secsTo(end)},
                           {QStringLiteral("productivity"), 0}};
    try {
        db_.add_entry(QStringLiteral("stop"), local_id, data, api_.uid, false, server_entry, end);
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Failed to record stop entry: ") % QString::fromUtf8(e.what()));
    }
}

void TrackingSession::recover_unfinished_sessions()
{
    if (const auto alive = db_.get_kv(last_alive_key()); alive && alive->isDouble()) {
        previous_alive_ =
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(alive->toDouble() * 1000.0))
                .toLocalTime();
        const double gap = previous_alive_->msecsTo(agent_clock::now()) / 1000.0;
        previous_gap_long_ = gap > crash_gap_seconds;
    }
    QList<QueuedEntry> unfinished;
    try {
        unfinished = db_.get_unfinished_starts(api_.uid);
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Cannot look for unfinished sessions: ") %
                     QString::fromUtf8(e.what()));
        return;
    }
    for (int i = 0; i < unfinished.size(); ++i) {
        const QueuedEntry& start = unfinished[i];
        const QDateTime started = start.timestamp.value_or(agent_clock::now());
        // Only one session runs at a time: an older unfinished one ended at
        // the latest when the next one began.
        std::optional<QDateTime> ended = previous_alive_;
        if (i + 1 < unfinished.size() && unfinished[i + 1].timestamp) {
            ended = ended ? std::min(*ended, *unfinished[i + 1].timestamp)
                          : *unfinished[i + 1].timestamp;
        }
        const bool newest = i + 1 == unfinished.size();
        const std::optional<qint64> server_entry =
            start.server_entry_id && *start.server_entry_id != 0 ? start.server_entry_id
                                                                 : std::nullopt;
        if (newest && !previous_gap_long_ && server_entry && previous_alive_) {
            resumable_ = ResumableSession{*start.local_entry_id, *server_entry, started};
            continue;
        }
        const QDateTime end = ended.value_or(started);
        console_line(QStringLiteral("Session ") % *start.local_entry_id %
                     QStringLiteral(" ended with the previous run; stopped at ") %
                     end.toString(Qt::ISODate));
        write_recovered_stop(start.local_entry_id, server_entry, started, end);
        if (newest) {
            emit session_notice(ended_with_previous_run_message(end));
        }
    }
}

void TrackingSession::finish_recovery()
{
    if (!resumable_) {
        return;
    }
    const ResumableSession session = *std::exchange(resumable_, std::nullopt);
    console_line(QStringLiteral("Session ") % session.local_entry_id %
                 QStringLiteral(" was not resumed; stopped at its last alive moment"));
    const QDateTime end = previous_alive_.value_or(session.started);
    write_recovered_stop(session.local_entry_id, session.server_entry, session.started, end);
    emit session_notice(ended_with_previous_run_message(end));
}

bool TrackingSession::may_adopt(qint64 server_entry, const QJsonObject& data)
{
    if (resumable_ && resumable_->server_entry == server_entry) {
        // The previous run's own session, ended within the idle limit: it goes
        // on under its local id, so its stop and screenshots stay tied to it.
        local_entry_id_ = std::exchange(resumable_, std::nullopt)->local_entry_id;
        return true;
    }
    if (not_adoptable_.contains(server_entry)) {
        console_line(QStringLiteral("Not adopting entry ") % QString::number(server_entry) %
                     QStringLiteral(": it took this machine's session away"));
        return false;
    }
    try {
        if (db_.stop_queued_for(server_entry)) {
            console_line(QStringLiteral("Not adopting entry ") % QString::number(server_entry) %
                         QStringLiteral(": this machine has stopped it already"));
            return false;
        }
    } catch (const std::exception&) {
        return false; // cannot tell: better no session than a ghost one
    }
    const std::optional<QDateTime> started = server_start_of(data);
    if (previous_gap_long_ && previous_alive_ && (!started || *started <= *previous_alive_)) {
        // Running since before this machine went quiet: the time it was off
        // (or crashed) is not work.
        console_line(QStringLiteral("Entry ") % QString::number(server_entry) %
                     QStringLiteral(" outlived the previous run; stopped at ") %
                     previous_alive_->toString(Qt::ISODate));
        write_recovered_stop(std::nullopt, server_entry, started.value_or(*previous_alive_),
                             *previous_alive_);
        return false;
    }
    return true;
}

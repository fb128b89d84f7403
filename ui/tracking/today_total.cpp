// Today's worked total: from the server or the store, with the running
// session counted once, and the midnight rules of both sources.
#include "core/clock.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "ui/tracking/tracking_session.h"

#include <algorithm>

qint64 TrackingSession::today_total_seconds() const
{
    if (!is_tracking() || !start_time_) {
        return today_seconds_;
    }
    // The steady clock, as the session's start: a clock step does not enter it.
    return today_seconds_ +
           std::max<qint64>(0, start_time_->msecsTo(agent_clock::steady_now()) / 1000);
}

qint64 TrackingSession::running_session_seconds_on_server(const QDateTime& taken_at) const
{
    if (!is_tracking() || !start_time_) {
        return 0;
    }
    // The server counts only entries it holds that started today.
    bool on_server = entry_id_.has_value();
    if (!on_server && local_entry_id_) {
        try {
            const auto start_row = db_.find_start_entry(local_entry_id_);
            on_server = start_row && start_row->synced;
        } catch (...) {
        }
    }
    const QDateTime midnight(taken_at.date(), QTime(0, 0));
    if (!on_server || *start_time_ < midnight) {
        return 0;
    }
    return std::max<qint64>(0, start_time_->secsTo(taken_at));
}

qint64 TrackingSession::running_session_seconds_in_store(const QDateTime& now) const
{
    if (!is_tracking() || !start_time_ || !local_entry_id_) {
        return 0;
    }
    try {
        const auto start_row = db_.find_start_entry(local_entry_id_);
        if (!start_row || *start_time_ < QDateTime(now.date(), QTime(0, 0))) {
            return 0;
        }
    } catch (...) {
        return 0;
    }
    return std::max<qint64>(0, start_time_->secsTo(now));
}

void TrackingSession::set_today_from_server(qint64 seconds)
{
    const QDateTime now = agent_clock::now();
    today_seconds_ = std::max<qint64>(0, seconds - running_session_seconds_on_server(now));
    server_total_taken_at_ = now;
    total_day_ = now.date();
}

void TrackingSession::load_today_stats(bool from_cache_only)
{
    try {
        if (!from_cache_only && api_.is_online.load()) {
            set_today_from_server(api_.get_today_stats());
        } else {
            // The header adds the running session itself; count it once.
            const QDateTime now = agent_clock::now();
            today_seconds_ = std::max<qint64>(0, db_.get_today_duration(api_.uid) -
                                                     running_session_seconds_in_store(now));
            server_total_taken_at_.reset();
            total_day_ = now.date();
        }
    } catch (...) {
        today_seconds_ = 0;
        server_total_taken_at_.reset();
    }
    emit today_loaded(today_seconds_);
}

bool TrackingSession::follow_day_change()
{
    if (agent_clock::now().date() == total_day_) {
        return false;
    }
    load_today_stats();
    total_day_ = agent_clock::now().date(); // also when the total could not be read
    return true;
}

void TrackingSession::on_stats_loaded(qint64 seconds)
{
    set_today_from_server(seconds);
    emit today_loaded(today_seconds_);
}

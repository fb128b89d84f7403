// The tracking session: selecting a task, starting and stopping online or
// offline, adopting the server's running session, and the two time displays.
#include "core/agent_config.h"
#include "core/clock.h"
#include "core/json_number.h"
#include "server/odoo_api.h"
#include "store/local_time.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "ui/timer/task_item.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/window/console.h"
#include "ui/window/status_notices.h"
#include "ui/window/time_tracking_main_window.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <utility>

namespace {

// How long a live start waits for a replayed session under way to close.
constexpr std::chrono::milliseconds replay_wait{5000};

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

// Hours (as many digits as needed, at least two), minutes and seconds.
QString clock_text(qint64 seconds)
{
    const auto two = [](qint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return two(seconds / 3600) % QLatin1Char(':') % two(seconds / 60 % 60) % QLatin1Char(':') %
           two(seconds % 60);
}

} // namespace

void TimeTrackingMainWindow::select_task(const QJsonObject& task)
{
    current_project = task;
    project_label->setText(task.value(QStringLiteral("name")).toString());
    const auto project = TaskItem::project_name(task);
    task_label->setText(project ? *project : QStringLiteral("No Project"));
}

void TimeTrackingMainWindow::start_task_tracking(const QJsonObject& task)
{
    current_project = task;
    project_label->setText(task.value(QStringLiteral("name")).toString());
    task_label->setText(TaskItem::project_name(task).value_or(QString()));
    start_tracking();
}

void TimeTrackingMainWindow::toggle_tracking()
{
    if (is_tracking) {
        stop_tracking(true);
    } else {
        start_tracking();
    }
}

QString TimeTrackingMainWindow::make_local_entry_id()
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

int TimeTrackingMainWindow::screenshot_period_ms() const
{
    return agent_config::screenshot_period_ms(config.value(QStringLiteral("screenshot_interval")));
}

void TimeTrackingMainWindow::start_screenshot_timer()
{
    screenshot_timer->start(screenshot_period_ms());
}

void TimeTrackingMainWindow::start_tracking()
{
    if (is_tracking) {
        console_line(QStringLiteral("Already tracking - stopping previous session first."));
        stop_tracking(true);
        QCoreApplication::processEvents();
    }
    if (!current_project) {
        ModernMessageBox::warning(this, QStringLiteral("No Project"),
                                  QStringLiteral("Please select a project first"));
        return;
    }
    const QJsonObject task = *current_project;
    const std::optional<qint64> task_id = task_id_of(task);
    const std::optional<qint64> project_id = project_id_of(task);

    local_entry_id = make_local_entry_id();
    is_tracking = true;
    start_time = agent_clock::now();
    elapsed_seconds = 0;
    active_seconds = 0;
    last_screenshot_active_seconds = 0;

    try {
        previous_task_seconds = db->get_task_duration_today(task_id, api->uid);
    } catch (...) {
        previous_task_seconds = 0;
    }

    update_ui_tracking();
    start_screenshot_timer();
    QTimer::singleShot(2000, this, &TimeTrackingMainWindow::capture_screenshot);

    // Older sessions first: the server would close a replayed entry still
    // open, or one whose stop is queued, at this start. Bounded, so a slow
    // replay only delays the start.
    std::unique_lock<std::timed_mutex> replays;
    if (sync_worker && api->is_online.load()) {
        replays = sync_worker->hold_replays(replay_wait);
        sync_worker->deliver_before_live_start(replays);
    }
    if (api->is_online.load()) {
        const auto recover = [this](const QString& line) {
            QThread::msleep(1000);
            const auto active = api->get_active_session();
            const QJsonObject data =
                active ? active->value(QStringLiteral("data")).toObject() : QJsonObject();
            if (succeeded(active) && !data.isEmpty()) {
                entry_id = entry_id_of(data);
                console_line(line %
                             (entry_id ? QString::number(*entry_id) : QStringLiteral("None")));
            }
        };
        try {
            console_line(QStringLiteral("Attempting start_tracking for Task ") %
                         (task_id ? QString::number(*task_id) : QStringLiteral("None")) %
                         QStringLiteral("..."));
            const auto answer =
                api->start_tracking(task_id, project_id, std::nullopt, local_entry_id);
            console_line(QStringLiteral("Start Result: ") % answer_text(answer));
            if (succeeded(answer)) {
                entry_id = entry_id_of(answer->value(QStringLiteral("data")).toObject());
            } else {
                console_line(QStringLiteral("Start failed/ambiguous. Checking active session..."));
                recover(QStringLiteral("Self-Healed: Recovered entry "));
            }
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Start Exception: ") % QString::fromUtf8(e.what()));
            try {
                recover(QStringLiteral("Self-Healed (Exception): Recovered entry "));
            } catch (...) {
            }
        }
    }

    const QJsonObject data{
        {QStringLiteral("timestamp"), local_time::to_record_text(*start_time)},
        {QStringLiteral("task_id"), task_id ? QJsonValue(*task_id) : QJsonValue()},
        {QStringLiteral("project_id"), project_id ? QJsonValue(*project_id) : QJsonValue()}};
    const bool synced = api->is_online.load() && entry_id.has_value();
    if (!record_entry(QStringLiteral("start"), data, synced, synced ? entry_id : std::nullopt) &&
        !entry_id) {
        // Neither the server nor this computer would keep the time: no session.
        unwritten_rows_.pop_back();
        refuse_unrecorded_start();
    }
    // Otherwise the server runs the entry, and the start row is written later.
}

void TimeTrackingMainWindow::flush_unwritten_rows()
{
    while (!unwritten_rows_.empty()) {
        const UnwrittenRow& row = unwritten_rows_.front();
        try {
            db->add_entry(row.action, row.local_entry_id, row.data, row.user_id, row.synced,
                          row.server_entry, row.written_at);
        } catch (const std::exception& e) {
            status_notices->report_write(QString::fromUtf8(e.what()));
            return; // still refused; kept for the next try
        }
        unwritten_rows_.erase(unwritten_rows_.begin());
    }
}

bool TimeTrackingMainWindow::record_entry(const QString& action, const QJsonObject& data,
                                          bool synced, std::optional<qint64> server_entry)
{
    UnwrittenRow row{action,       local_entry_id,    data, api->uid, synced,
                     server_entry, agent_clock::now()};
    flush_unwritten_rows();
    if (unwritten_rows_.empty()) {
        try {
            db->add_entry(row.action, row.local_entry_id, row.data, row.user_id, row.synced,
                          row.server_entry, row.written_at);
            status_notices->report_write(std::nullopt);
            return true;
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Failed to record ") % action %
                         QStringLiteral(" entry (kept, written again later): ") %
                         QString::fromUtf8(e.what()));
            status_notices->report_write(QString::fromUtf8(e.what()));
        }
    }
    unwritten_rows_.push_back(std::move(row));
    return false;
}

void TimeTrackingMainWindow::refuse_unrecorded_start()
{
    is_tracking = false;
    screenshot_timer->stop();
    local_entry_id.reset();
    start_time.reset();
    elapsed_seconds = 0;
    update_ui_not_tracking();
}

void TimeTrackingMainWindow::stop_tracking(bool capture_final_screenshot)
{
    if (!is_tracking) {
        return;
    }
    if (capture_final_screenshot) {
        capture_screenshot();
    }
    is_tracking = false;
    update_ui_not_tracking();
    screenshot_timer->stop();

    today_seconds += elapsed_seconds;

    int productivity = 0;
    if (elapsed_seconds > 0) {
        productivity =
            static_cast<int>(std::min<qint64>(100, active_seconds * 100 / elapsed_seconds));
    }

    bool stopped_online = false;
    if (api->is_online.load() && entry_id) {
        try {
            stopped_online = succeeded(api->stop_tracking(*entry_id, productivity));
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Direct stop failed: ") % QString::fromUtf8(e.what()));
        }
    }

    const QJsonObject data{
        {QStringLiteral("timestamp"), local_time::to_record_text(agent_clock::now())},
        {QStringLiteral("duration"), elapsed_seconds},
        {QStringLiteral("productivity"), productivity}};
    record_entry(QStringLiteral("stop"), data, stopped_online, entry_id);

    entry_id.reset();
    local_entry_id.reset();
}

void TimeTrackingMainWindow::_apply_active_session(const QJsonObject& data)
{
    const std::optional<qint64> server_entry = entry_id_of(data);
    if (data.isEmpty() || !server_entry || is_tracking || !may_adopt(*server_entry, data)) {
        return;
    }
    entry_id = server_entry;
    is_tracking = true;

    // Server times are UTC; the session's start is kept in local wall-clock time.
    QDateTime started = QDateTime::fromString(data.value(QStringLiteral("start_time")).toString(),
                                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (started.isValid()) {
        started.setTimeSpec(Qt::UTC);
        start_time = started.toLocalTime();
    } else {
        start_time = agent_clock::now();
    }

    // A total taken from the server already holds this session up to then.
    if (server_total_taken_at_) {
        today_seconds = std::max<qint64>(
            0, today_seconds - running_session_seconds_on_server(*server_total_taken_at_));
    }

    update_ui_tracking();
    start_screenshot_timer();
}

void TimeTrackingMainWindow::update_display()
{
    if (!is_tracking || !start_time) {
        return;
    }
    try {
        // A clock set back never makes the session negative. Instants are
        // enough: no local time is needed for a duration.
        elapsed_seconds = std::max<qint64>(
            0, (agent_clock::now_utc().toMSecsSinceEpoch() - start_epoch_ms()) / 1000);
        timer_display->setText(clock_text(elapsed_seconds + previous_task_seconds));
        const qint64 total = today_seconds + elapsed_seconds;
        today_label->setText(QStringLiteral("Worked Today: %1h %2m %3s")
                                 .arg(total / 3600)
                                 .arg(total / 60 % 60)
                                 .arg(total % 60));
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error in update_display: ") % QString::fromUtf8(e.what()));
    }
}

void TimeTrackingMainWindow::update_today_display()
{
    try {
        today_label->setText(QStringLiteral("Worked Today: %1h %2m")
                                 .arg(today_seconds / 3600)
                                 .arg(today_seconds / 60 % 60));
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error in update_today_display: ") %
                     QString::fromUtf8(e.what()));
    }
}

qint64 TimeTrackingMainWindow::start_epoch_ms()
{
    // Equal local times compare without a conversion.
    if (!start_epoch_ || start_epoch_->first != *start_time) {
        start_epoch_.emplace(*start_time, start_time->toMSecsSinceEpoch());
    }
    return start_epoch_->second;
}

qint64 TimeTrackingMainWindow::today_total_seconds() const
{
    if (!is_tracking || !start_time) {
        return today_seconds;
    }
    return today_seconds + std::max<qint64>(0, start_time->msecsTo(agent_clock::now()) / 1000);
}

qint64 TimeTrackingMainWindow::running_session_seconds_on_server(const QDateTime& taken_at) const
{
    if (!is_tracking || !start_time) {
        return 0;
    }
    // The server counts only entries it holds that started today.
    bool on_server = entry_id.has_value();
    if (!on_server && local_entry_id) {
        try {
            const auto start_row = db->find_start_entry(local_entry_id);
            on_server = start_row && start_row->synced;
        } catch (...) {
        }
    }
    const QDateTime midnight(taken_at.date(), QTime(0, 0));
    if (!on_server || *start_time < midnight) {
        return 0;
    }
    return std::max<qint64>(0, start_time->secsTo(taken_at));
}

qint64 TimeTrackingMainWindow::running_session_seconds_in_store(const QDateTime& now) const
{
    if (!is_tracking || !start_time || !local_entry_id) {
        return 0;
    }
    try {
        const auto start_row = db->find_start_entry(local_entry_id);
        if (!start_row || *start_time < QDateTime(now.date(), QTime(0, 0))) {
            return 0;
        }
    } catch (...) {
        return 0;
    }
    return std::max<qint64>(0, start_time->secsTo(now));
}

void TimeTrackingMainWindow::set_today_from_server(qint64 seconds)
{
    const QDateTime now = agent_clock::now();
    today_seconds = std::max<qint64>(0, seconds - running_session_seconds_on_server(now));
    server_total_taken_at_ = now;
}

void TimeTrackingMainWindow::load_today_stats(bool from_cache_only)
{
    try {
        if (!from_cache_only && api->is_online.load()) {
            set_today_from_server(api->get_today_stats());
        } else {
            // The header adds the running session itself; count it once.
            const QDateTime now = agent_clock::now();
            today_seconds = std::max<qint64>(0, db->get_today_duration(api->uid) -
                                                    running_session_seconds_in_store(now));
            server_total_taken_at_.reset();
        }
    } catch (...) {
        today_seconds = 0;
        server_total_taken_at_.reset();
    }
    update_today_display();
}

void TimeTrackingMainWindow::on_stats_loaded(qint64 seconds)
{
    set_today_from_server(seconds);
    update_today_display();
}

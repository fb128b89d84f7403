// Activity and idle detection of the main window: the 1-second idle check,
// its activity test, and the idle dialog after an idle stop.
#include "core/agent_config.h"
#include "core/clock.h"
#include "ui/desktop/desktop_services.h"
#include "ui/presence/idle_dialog.h"
#include "ui/tracking/console.h"
#include "ui/tracking/tracking_session.h"
#include "ui/widgets/box_queue.h"
#include "ui/window/status_notices.h"
#include "ui/window/time_tracking_main_window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <QTimer>

namespace {

constexpr double recent_input_seconds = 2.0; // idle below this: input was recent
constexpr double activity_move_px = 3.0;     // straight-line move for an active second
// Without global input state: the desktop saw input within this many seconds.
constexpr double desktop_recent_input_seconds = 1.0;

// Idle time below which input counts as recent: without global input state
// the desktop's idle time alone decides, with a tighter window.
double recent_input_limit(const DesktopServices& probes)
{
    return probes.global_input() ? recent_input_seconds : desktop_recent_input_seconds;
}

// Restarts the idle timer however the dialog step ends.
class IdleTimerRestart final {
public:
    explicit IdleTimerRestart(QTimer* timer) : timer_(timer) {}
    ~IdleTimerRestart() { timer_->start(1000); }
    IdleTimerRestart(const IdleTimerRestart&) = delete;
    IdleTimerRestart& operator=(const IdleTimerRestart&) = delete;

private:
    QTimer* timer_;
};

} // namespace

double TimeTrackingMainWindow::get_idle_duration()
{
    return desktop().idle_seconds();
}

bool TimeTrackingMainWindow::check_real_activity()
{
    try {
        // A key held at this moment; the stored position stays as it was.
        if (activity_probe_.any_key_down()) {
            return true;
        }
        CursorPosition pos;
        if (!activity_probe_.get_cursor_pos(pos)) {
            return true;
        }
        if (!last_activity_position_) {
            last_activity_position_ = pos;
            return true;
        }
        const double distance =
            std::hypot(pos.x - last_activity_position_->x, pos.y - last_activity_position_->y);
        last_activity_position_ = pos;
        return distance > activity_move_px;
    } catch (const std::exception&) {
        return true;
    }
}

void TimeTrackingMainWindow::check_idle()
{
    try {
        const double idle = get_idle_duration();
        if (desktop().idle_unavailable()) {
            tell_idle_unavailable();
        }
        if (is_tracking()) {
            // Without global input state no key or move can be tested.
            const DesktopServices& probes = desktop();
            const bool active = idle < recent_input_limit(probes) &&
                                (!probes.global_input() || check_real_activity());
            if (active) {
                session_->count_active_second();
            }
            setWindowTitle(tr("Time Tracking - Idle: %1s (Active: %2s)")

                               .arg(static_cast<qint64>(idle))
                               .arg(active_seconds()));
        }

        // The probe's failure value is no idle time: without an answer from
        // the desktop idle stops are off.
        if (desktop().idle_unavailable() || !is_tracking()) {
            return;
        }
        const agent_config::IdleTimePolicy policy =
            agent_config::idle_time_policy(config_.value(QStringLiteral("idle_time_policy")));
        // Bounded, with a day of room for the counter to tick up.
        const int shown = static_cast<int>(std::min(idle, static_cast<double>(INT_MAX - 86400)));
        const QDateTime last_input = agent_clock::now().addSecs(-shown);
        const bool idle_removed = policy != agent_config::IdleTimePolicy::Keep;
        if (!session_->stop_if_idle(idle,
                                    idle_removed ? std::optional(last_input) : std::nullopt)) {
            return;
        }
        desktop().bring_window_to_front(this);
        idle_timer_->stop();
        const bool removable = server_keeps_times_ != false;
        box_queue_->show([this, shown, policy, last_input, removable] {
            const IdleTimerRestart restart(idle_timer_);
            IdleDialog dialog(shown, this, policy, last_input.time(), removable);
            const int answer = dialog.exec();
            // An answer that arrives while the agent quits starts nothing.
            if (quitting_) {
                return;
            }
            if (answer == QDialog::Accepted) {
                start_tracking();
            } else if (answer == IdleDialog::count_as_work) {
                // The idle stretch is work after all: the new session starts
                // where the stopped one ended.
                session_->start(last_input);
            }
        });
    } catch (const std::exception&) {
        // The next second checks again.
    }
}

void TimeTrackingMainWindow::tell_idle_unavailable()
{
    if (idle_unavailable_told_) {
        return;
    }
    idle_unavailable_told_ = true;
    const QString text = QStringLiteral("Idle time is not available on this desktop");
    console_line(text);
    // A bar, not a box: it tells without asking, and never stacks with others.
    status_notices_->show_idle_unavailable();
}

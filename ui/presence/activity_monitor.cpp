#include "ui/presence/activity_monitor.h"

#include "platform/platform_probes.h"

#include <chrono>
#include <cstdlib>

ActivityMonitor::ActivityMonitor(QObject* parent) : QThread(parent)
{
    setObjectName(QStringLiteral("ActivityMonitor"));
}

ActivityMonitor::~ActivityMonitor()
{
    stop();
    wait();
}

QJsonObject ActivityMonitor::get_and_reset()
{
    return QJsonObject{{QStringLiteral("mouse"), mouse_events_.exchange(0)},
                       {QStringLiteral("keyboard"), keyboard_events_.exchange(0)}};
}

void ActivityMonitor::stop()
{
    {
        std::lock_guard lock(wake_mutex_);
        running_.store(false);
    }
    wake_.notify_all();
}

bool ActivityMonitor::pause(int ms)
{
    std::unique_lock lock(wake_mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms),
                           [this] { return !running_.load(); });
}

void ActivityMonitor::run()
{
    // The probe belongs to this thread: on X11 it holds a display connection
    // that only this thread uses.
    InputMonitor input;
    CursorPosition last;
    if (!input.get_cursor_pos(last)) {
        return; // no cursor to sample at all: counts stay at zero
    }

    while (running_.load()) {
        const InputMonitor::Sample now = input.sample();
        if (!now.cursor_ok) {
            if (!pause(failed_sample_pause_ms)) {
                break;
            }
            continue;
        }
        const int dx = std::abs(now.cursor.x - last.x);
        const int dy = std::abs(now.cursor.y - last.y);
        const bool significant = dx > significant_move_px || dy > significant_move_px;

        int pause_ms = sample_pause_ms;
        if (significant || now.mouse_down) {
            mouse_events_.fetch_add(1);
            if (significant) {
                pause_ms += significant_move_pause_ms;
            }
        } else if (now.key_down) {
            keyboard_events_.fetch_add(1);
        }
        last = now.cursor;
        if (!pause(pause_ms)) {
            break;
        }
    }
}

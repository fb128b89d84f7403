#include "ui/presence/activity_monitor.h"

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
    input_.interrupt_wait();
}

bool ActivityMonitor::pause(int ms)
{
    std::unique_lock lock(wake_mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms),
                           [this] { return !running_.load(); });
}

bool ActivityMonitor::sleep_until_input(std::chrono::steady_clock::time_point last_sample)
{
    if (!input_.wait_for_input()) {
        // Stopped, or the events were lost with the connection: poll again.
        return running_.load() && pause(sample_pause_ms);
    }
    // A poll would have sampled every pause since the last sample; the next
    // sample falls where its next one would have, so short taps are missed
    // or seen as often as the poll saw them.
    const auto period = std::chrono::milliseconds(sample_pause_ms);
    const auto since = std::chrono::steady_clock::now() - last_sample;
    const auto next = last_sample + period * (since / period + 1);
    std::unique_lock lock(wake_mutex_);
    return !wake_.wait_until(lock, next, [this] { return !running_.load(); });
}

void ActivityMonitor::run()
{
    // The probe's display connections are opened here, by the thread that
    // alone uses them.
    InputMonitor& input = input_;
    CursorPosition last;
    if (!input.get_cursor_pos(last)) {
        return; // no cursor to sample at all: counts stay at zero
    }

    while (running_.load()) {
        const auto sampled_at = std::chrono::steady_clock::now();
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
        const bool quiet = !significant && !now.mouse_down && !now.key_down;
        if (quiet && input.has_input_events()) {
            // Nothing to count until input arrives: no poll meanwhile.
            if (!sleep_until_input(sampled_at)) {
                break;
            }
        } else if (!pause(pause_ms)) {
            break;
        }
    }
}

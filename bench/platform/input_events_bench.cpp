// The activity monitor against the polling sampler it replaced, on the same
// display at the same time: what an idle user costs each (CPU share and
// wake-ups of the sampling thread), and the counts each makes of one scripted
// XTest sequence of keys, clicks and moves.
//   input_events_bench [idle seconds, default 10]
#include "bench/support/process_stats.h"
#include "platform/platform_probes.h"
#include "ui/presence/activity_monitor.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <thread>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// The sampler as it was: cursor, input state, a 50 ms pause (100 ms after a
// significant move), on a thread named like the monitor's.
class PollingSampler final {
public:
    PollingSampler() : thread_([this] { run(); }) {}
    ~PollingSampler()
    {
        running_ = false;
        thread_.join();
    }
    int mouse() const { return mouse_; }
    int keyboard() const { return keyboard_; }
    pid_t tid() const { return tid_; }

private:
    void run()
    {
        tid_ = gettid();
        InputMonitor input;
        CursorPosition last;
        if (!input.get_cursor_pos(last)) {
            return;
        }
        while (running_) {
            CursorPosition now;
            if (!input.get_cursor_pos(now)) {
                std::this_thread::sleep_for(100ms);
                continue;
            }
            const auto [mouse_down, key_down] = input.check_input_state();
            const bool significant = std::abs(now.x - last.x) > 2 || std::abs(now.y - last.y) > 2;
            auto pause = 50ms;
            if (significant || mouse_down) {
                ++mouse_;
                if (significant) {
                    pause += 50ms;
                }
            } else if (key_down) {
                ++keyboard_;
            }
            last = now;
            std::this_thread::sleep_for(pause);
        }
    }

    std::atomic<bool> running_{true};
    std::atomic<int> mouse_{0};
    std::atomic<int> keyboard_{0};
    std::atomic<pid_t> tid_{0};
    std::thread thread_;
};

// The script: typing, a held key, clicks, a drag, moves fast and slow (the
// slow drift of one pixel per step counts nothing), pauses between.
void play_script(Display* dpy)
{
    const auto key = [&](KeySym sym, bool down) {
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, sym), down, 0);
        XFlush(dpy);
    };
    const auto button = [&](unsigned b, bool down) {
        XTestFakeButtonEvent(dpy, b, down, 0);
        XFlush(dpy);
    };
    const auto move = [&](int x, int y) {
        XTestFakeMotionEvent(dpy, -1, x, y, 0);
        XFlush(dpy);
    };
    move(400, 400);
    std::this_thread::sleep_for(500ms);
    for (int i = 0; i < 60; ++i) { // typing: 90 ms holds, 60 ms gaps
        key(XK_a + i % 26, true);
        std::this_thread::sleep_for(90ms);
        key(XK_a + i % 26, false);
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(700ms);
    key(XK_Shift_L, true); // a held key
    std::this_thread::sleep_for(1500ms);
    key(XK_Shift_L, false);
    std::this_thread::sleep_for(700ms);
    for (int i = 0; i < 10; ++i) { // clicks
        button(1, true);
        std::this_thread::sleep_for(120ms);
        button(1, false);
        std::this_thread::sleep_for(300ms);
    }
    for (int i = 0; i < 100; ++i) { // a quick move
        move(400 + i * 8, 400 + i * 3);
        std::this_thread::sleep_for(15ms);
    }
    button(1, true); // a drag
    for (int i = 0; i < 50; ++i) {
        move(1200 - i * 10, 700);
        std::this_thread::sleep_for(20ms);
    }
    button(1, false);
    for (int i = 0; i < 100; ++i) { // a slow drift
        move(700 + i, 700);
        std::this_thread::sleep_for(40ms);
    }
    std::this_thread::sleep_for(700ms);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int idle_seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display: run under scripts/headless\n");
        return 1;
    }
    ActivityMonitor monitor;
    monitor.start();
    PollingSampler polling;
    std::this_thread::sleep_for(500ms);
    const int polling_tid = polling.tid();

    const ProcessStats before = read_process_stats(0);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ProcessStats after = read_process_stats(0);
    const auto cpu_percent = [&](const ThreadStats* end, const ThreadStats* begin) {
        return end && begin ? 100.0 * (end->cpu_seconds - begin->cpu_seconds) / wall : -1.0;
    };
    const auto wakeups = [&](const ThreadStats* end, const ThreadStats* begin) {
        return end && begin ? static_cast<double>(end->switches - begin->switches) / wall : -1.0;
    };
    const QString monitor_name = QStringLiteral("ActivityMonitor");
    const auto print = [](const char* name, double value, const char* unit) {
        std::printf("%s: %.3f %s\n", name, value, unit);
    };
    print("idle_events_thread_cpu_percent",
          cpu_percent(after.thread(monitor_name), before.thread(monitor_name)), "%");
    print("idle_polling_thread_cpu_percent",
          cpu_percent(after.thread(polling_tid), before.thread(polling_tid)), "%");
    print("idle_events_thread_wakeups_per_second",
          wakeups(after.thread(monitor_name), before.thread(monitor_name)), "/s");
    print("idle_polling_thread_wakeups_per_second",
          wakeups(after.thread(polling_tid), before.thread(polling_tid)), "/s");

    monitor.get_and_reset();
    const int polling_mouse = polling.mouse();
    const int polling_keyboard = polling.keyboard();
    play_script(dpy);
    const QJsonObject counts = monitor.get_and_reset();
    print("script_events_mouse", counts.value(QStringLiteral("mouse")).toInt(), "samples");
    print("script_polling_mouse", polling.mouse() - polling_mouse, "samples");
    print("script_events_keyboard", counts.value(QStringLiteral("keyboard")).toInt(), "samples");
    print("script_polling_keyboard", polling.keyboard() - polling_keyboard, "samples");
    monitor.stop();
    monitor.wait();
    XCloseDisplay(dpy);
    return 0;
}

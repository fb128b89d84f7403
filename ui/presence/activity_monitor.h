#pragma once

#include "platform/platform_probes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QJsonObject>
#include <QThread>

// Background sampler of keyboard and mouse activity: twenty samples a second of
// the cursor and the input state, counted into two atomic counters that the
// screenshot tick reads and zeroes. No input hooks: where the probe has input
// events (X11), the thread sleeps on them while nothing is held or moving and
// resumes on the sampling schedule it would have kept, so an idle user costs
// no wake-ups and the counts stay those of the twenty-a-second poll.
class ActivityMonitor final : public QThread {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActivityMonitor)

public:
    explicit ActivityMonitor(QObject* parent = nullptr);
    ~ActivityMonitor() override; // stops and joins the thread

    // {"mouse": mouse_events, "keyboard": keyboard_events}; both counters are
    // exchanged with zero, so no sample is lost or counted twice.
    QJsonObject get_and_reset();

    // Ends the sampling loop; returns at once (wait() joins).
    void stop();

    // False once stop() was called.
    bool running() const { return running_.load(); }

    // Pauses of the loop, in milliseconds.
    static constexpr int sample_pause_ms = 50;
    static constexpr int significant_move_pause_ms = 50;
    static constexpr int failed_sample_pause_ms = 100;
    // A move counts when it exceeds this many pixels on either axis.
    static constexpr int significant_move_px = 2;

protected:
    void run() override;

private:
    // Sleeps `ms` unless stop() comes first; false when stopped.
    bool pause(int ms);

    // Sleeps until input arrives, then until the next point of the sampling
    // schedule that began at `last_sample`; false when stopped.
    bool sleep_until_input(std::chrono::steady_clock::time_point last_sample);

    // Used by the sampling thread only; stop() merely interrupts its wait.
    InputMonitor input_;
    std::atomic<int> mouse_events_{0};
    std::atomic<int> keyboard_events_{0};
    std::atomic<bool> running_{true};
    std::mutex wake_mutex_;
    std::condition_variable wake_;
};

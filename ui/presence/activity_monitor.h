#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <QJsonObject>
#include <QThread>

// Background sampler of keyboard and mouse activity: twenty polls a second of
// the cursor and the input state, counted into two atomic counters that the
// screenshot tick reads and zeroes. Uses polling probes only, no input hooks.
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

    std::atomic<int> mouse_events_{0};
    std::atomic<int> keyboard_events_{0};
    std::atomic<bool> running_{true};
    std::mutex wake_mutex_;
    std::condition_variable wake_;
};

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

// The desktop's idle time with fewer round trips to the system. While the
// activity sampler has heard no input event since the last answer, the
// system's idle counter has only grown with the clock, so that answer plus the
// time since stands for a new one. The system is asked again whenever input
// may have happened, whenever a reckoned value would reach a threshold the
// caller decides on (so no decision ever rests on a reckoning), and at least
// every `longest_reckoning`, which bounds how long a counter reset without
// input (a video player resetting the screen saver) goes unseen.
class IdleReckoning final {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds longest_reckoning{30};

    // `failure_answer`: what `ask` gives when the system could not answer; it
    // is never reckoned from, so that a failing probe reads the same each time.
    explicit IdleReckoning(double failure_answer) : failure_answer_(failure_answer) {}

    // Idle seconds at `now`. `input_mark` is the sampler's mark of input
    // events (ActivityMonitor::input_mark), read before this call; without one
    // every reading asks. `thresholds` are the idle values at which the
    // caller's decisions change. `ask` queries the system.
    double idle_seconds(Clock::time_point now, std::optional<std::uint64_t> input_mark,
                        std::initializer_list<double> thresholds,
                        const std::function<double()>& ask);

private:
    struct Answer {
        double idle = 0;
        Clock::time_point at;
        std::uint64_t mark = 0;
    };
    double failure_answer_;
    std::optional<Answer> last_; // the last answer given while a mark was known
};

#include "ui/presence/idle_reckoning.h"

#include <algorithm>

double IdleReckoning::idle_seconds(Clock::time_point now, std::optional<std::uint64_t> input_mark,
                                   std::initializer_list<double> thresholds,
                                   const std::function<double()>& ask)
{
    if (input_mark && last_ && last_->mark == *input_mark && now >= last_->at &&
        now - last_->at < longest_reckoning) {
        const double reckoned =
            last_->idle + std::chrono::duration<double>(now - last_->at).count();
        // A threshold between the answer and the reckoning is decided by a
        // real answer, never by the reckoning.
        const bool crosses = std::any_of(thresholds.begin(), thresholds.end(), [&](double t) {
            return last_->idle <= t && t <= reckoned;
        });
        if (!crosses) {
            return reckoned;
        }
    }
    const double idle = ask();
    if (input_mark && idle != failure_answer_) {
        last_ = Answer{idle, now, *input_mark};
    } else {
        last_.reset();
    }
    return idle;
}

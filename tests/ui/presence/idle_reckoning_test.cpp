// The idle time between answers: a fake desktop whose idle counter is the
// time since its last input, read by one IdleReckoning through a day of steps.
#include "ui/presence/idle_reckoning.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Clock = IdleReckoning::Clock;
constexpr double recent = 2.0;
constexpr double limit = 60.0;
constexpr double failed = 300.0; // the probe's answer when it fails

struct Step {
    int at_ms;
    enum Event {
        Nothing,
        Input,
        ResetWithoutInput,
        NotListening,
        InputProbeFails,
        ProbeFails
    } event;
    bool asks;
    double idle;
    const char* why;
};

} // namespace

TEST(IdleReckoning, ReckonsOnlyWhatTheDesktopWouldAnswerAndAsksAtEveryThreshold)
{
    const std::vector<Step> steps = {
        {10'000, Step::Nothing, true, 10.0, "nothing to reckon from"},
        {11'000, Step::Nothing, false, 11.0, "no input since the answer"},
        {39'500, Step::Nothing, false, 39.5, "just under the longest reckoning"},
        {40'000, Step::Nothing, true, 40.0, "the longest reckoning reached"},
        {59'999, Step::Nothing, false, 59.999, "under the limit"},
        {60'000, Step::Nothing, true, 60.0, "the limit itself is asked"},
        {61'000, Step::Nothing, true, 61.0, "beyond the limit is decided by an answer"},
        {61'500, Step::Nothing, false, 61.5, "beyond it, no threshold left"},
        {62'500, Step::Input, true, 0.5, "input since the answer"},
        {63'500, Step::Nothing, false, 1.5, "under the recent-input threshold"},
        {64'500, Step::Nothing, true, 2.5, "the recent-input threshold crossed"},
        {65'500, Step::Nothing, false, 3.5, "quiet again"},
        {66'500, Step::ResetWithoutInput, false, 4.5, "a reset without input goes unseen..."},
        {94'500, Step::Nothing, true, 28.5, "...until the longest reckoning"},
        {95'500, Step::NotListening, true, 29.5, "the sampler polls: no mark"},
        {96'500, Step::Nothing, true, 30.5, "listening again: asks before reckoning"},
        {97'500, Step::Nothing, false, 31.5, "and reckons after"},
        {98'500, Step::InputProbeFails, true, failed, "input, and the probe fails"},
        {99'500, Step::ProbeFails, true, failed, "a failure is never reckoned from"},
        {100'500, Step::Nothing, true, 2.5, "the probe answers again"},
    };

    const Clock::time_point origin{};
    double last_input_s = 0;
    std::uint64_t mark = 1;
    std::optional<double> last_answer;
    bool reset_unseen = false;
    IdleReckoning reckoning(failed);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        const double at_s = step.at_ms / 1000.0;
        const bool fails = step.event == Step::InputProbeFails || step.event == Step::ProbeFails;
        if (step.event == Step::Input || step.event == Step::InputProbeFails) {
            last_input_s = at_s - 0.5;
            mark += 2;
        } else if (step.event == Step::ResetWithoutInput) {
            last_input_s = at_s - 0.5;
            reset_unseen = true;
        }
        const std::optional<std::uint64_t> heard =
            step.event == Step::NotListening ? std::nullopt : std::optional(mark);
        bool asked = false;
        const double idle = reckoning.idle_seconds(origin + std::chrono::milliseconds(step.at_ms),
                                                   heard, {recent, limit}, [&] {
                                                       asked = true;
                                                       return fails ? failed : at_s - last_input_s;
                                                   });
        EXPECT_EQ(asked, step.asks);
        EXPECT_NEAR(idle, step.idle, 1e-9);
        if (asked) {
            last_answer = idle;
            reset_unseen = false;
        } else {
            ASSERT_TRUE(last_answer);
            for (const double threshold : {recent, limit}) {
                EXPECT_EQ(idle < threshold, *last_answer < threshold) << threshold;
                EXPECT_EQ(idle > threshold, *last_answer > threshold) << threshold;
            }
        }
        if (!reset_unseen && !fails) {
            EXPECT_NEAR(idle, at_s - last_input_s, 1e-9) << "what the desktop would answer";
        }
    }
}

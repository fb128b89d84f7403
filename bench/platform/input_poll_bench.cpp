// Polls check_input_state at 20 Hz, as the activity monitor does, and reports
// the process's CPU time as a share of one core; then the cost of one call.
//   input_poll_bench [poll seconds, default 30]
#include "platform/platform_probes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    const int poll_seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    InputMonitor monitor;
    CursorPosition cursor;
    if (!monitor.get_cursor_pos(cursor)) {
        std::fprintf(stderr, "no X display: run under scripts/headless\n");
        return 1;
    }

    // The monitor's loop: cursor, input state, then a 50 ms pause.
    const auto period = std::chrono::milliseconds(50);
    const double cpu_before = cpu_seconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(poll_seconds);
    long polls = 0;
    for (auto next = start; next < end; next += period) {
        monitor.get_cursor_pos(cursor);
        monitor.check_input_state();
        ++polls;
        std::this_thread::sleep_until(next + period);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = cpu_seconds() - cpu_before;

    constexpr int calls = 5000;
    std::vector<double> latencies;
    latencies.reserve(calls);
    for (int i = 0; i < calls; ++i) {
        const auto before = Clock::now();
        monitor.check_input_state();
        latencies.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    }
    std::sort(latencies.begin(), latencies.end());
    double total = 0;
    for (const double value : latencies) {
        total += value;
    }

    std::printf("input_poll_seconds: %.1f s\n", wall);
    std::printf("input_poll_samples: %ld samples\n", polls);
    std::printf("input_poll_cpu_percent: %.3f %%\n", 100.0 * cpu / wall);
    std::printf("check_input_state_latency_mean: %.1f us\n", total / calls);
    std::printf("check_input_state_latency_median: %.1f us\n", latencies[calls / 2]);
    std::printf("check_input_state_latency_p99: %.1f us\n", latencies[calls * 99 / 100]);
    return 0;
}

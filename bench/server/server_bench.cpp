// Round-trip times of OdooAPI against the in-process fake Odoo server over
// loopback keep-alive connections: one thread, then three threads at once.
#include "server/odoo_api.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <QCoreApplication>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Microseconds of each of `count` runs of `call`, sorted.
std::vector<double> time_calls(int count, const std::function<void()>& call)
{
    std::vector<double> micros;
    micros.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        call();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    return micros;
}

double percentile(const std::vector<double>& sorted, double p)
{
    return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
}

void print(const char* name, const std::vector<double>& sorted)
{
    std::printf("%s_median_us: %.0f us\n", name, percentile(sorted, 0.5));
    std::printf("%s_p95_us: %.0f us\n", name, percentile(sorted, 0.95));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FakeOdooServer server;
    const qint64 uid =
        server.add_user(QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("Demo"));
    const qint64 project = server.add_project(QStringLiteral("Website"));
    for (int i = 0; i < 20; ++i) {
        server.add_task(QStringLiteral("Task %1").arg(i), project, {uid});
    }
    OdooAPI client(server.url(), QStringLiteral("demo"), QStringLiteral("demo"));
    if (!client.authenticate()) {
        std::fprintf(stderr, "sign-in against the fake server failed\n");
        return 1;
    }
    // "call_api": one short-envelope call (the configuration), as before.
    time_calls(200, [&] { client.get_config(); }); // warm-up

    print("call_api", time_calls(2000, [&] { client.get_config(); }));
    print("get_user_tasks", time_calls(1000, [&] { client.get_user_tasks(); }));
    print("check_connection", time_calls(500, [&] { client.check_connection(); }));

    // Three threads at once, as the UI, sync worker and data loader call.
    std::vector<std::vector<double>> per_thread(3);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (auto& result : per_thread) {
        threads.emplace_back([&] { result = time_calls(1000, [&] { client.get_config(); }); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& result : per_thread) {
        all.insert(all.end(), result.begin(), result.end());
    }
    std::sort(all.begin(), all.end());
    print("call_api_3_threads", all);
    std::printf("call_api_3_threads_throughput: %.0f calls/s\n", double(all.size()) / seconds);
    return 0;
}

// The clock soak: the real main window and its sync worker against the fake
// server, driven by seeded random steps — starts, stops, sync passes, sleep
// checks, the server going down and up — while the agent's clock runs ten
// minutes off the server's and is set ten minutes forward or back now and
// then (as NTP does) while time runs on. Every session must keep its true
// length on the server, whichever way it reached it. AGENT_SOAK_SEED replays
// a printed seed ("random" for a new one).
#include "core/clock.h"
#include "server/server_time.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/window/data_loader.h"

#include <cstdio>
#include <ostream>
#include <QCoreApplication>
#include <random>

namespace {

struct ClockCase {
    const char* name;
    qint64 server_ahead_s; // the server's clock minus the agent's, at the start
};

void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClockSoakTest : public WindowFixture, public ::testing::WithParamInterface<ClockCase> {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        const QByteArray given = qgetenv("AGENT_SOAK_SEED");
        seed = given.isEmpty() ? 1 : given == "random" ? std::random_device{}() : given.toUInt();
        std::printf("clock soak seed: %u (AGENT_SOAK_SEED=%u replays it)\n", seed, seed);
        std::fflush(stdout);
        rng.seed(seed);
        server_ahead_s = GetParam().server_ahead_s;
        server().set_clock_offset(server_ahead_s);
        task_id = server().add_task(QStringLiteral("Soak"), 0, {uid()});
    }

    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }

    void boot()
    {
        server().clear_faults();
        auto& w = make_window(signed_in_client());
        w.data_loader().wait();
        QCoreApplication::processEvents();
        w.sync_worker().stop();
        w.sync_worker().wait();
    }
    void set_down(bool is_down)
    {
        server().clear_faults();
        if (is_down) {
            server().inject(QStringLiteral("*"), FakeFault::http_status(502).repeat(-1));
        }
    }
    // The agent's wall clock set by `seconds` while no time passes; the
    // server's clock runs on untouched.
    void step_agent_clock(qint64 seconds)
    {
        clock->step_ms(seconds * 1000);
        server_ahead_s -= seconds;
        server().set_clock_offset(server_ahead_s);
    }
    // True time: the server's clock, milliseconds.
    qint64 true_ms() const
    {
        return agent_clock::now_utc().toMSecsSinceEpoch() + server_ahead_s * 1000;
    }
    // Notes a session that began or ended around an action on the window.
    void note(const std::optional<QString>& before_id, bool before, TimeTrackingMainWindow& w)
    {
        if (before && before_id && w.local_entry_id() != before_id) {
            truth[*before_id].second = true_ms();
        }
        if (w.is_tracking() && w.local_entry_id() && w.local_entry_id() != before_id) {
            truth[*w.local_entry_id()] = {true_ms(), 0};
        }
    }

    unsigned seed = 0;
    std::mt19937 rng;
    qint64 task_id = 0;
    qint64 server_ahead_s = 0;
    QMap<QString, std::pair<qint64, qint64>> truth; // local id → true start, end (ms)
};

TEST_P(ClockSoakTest, EverySessionKeepsItsTrueLengthOnTheServer)
{
    boot();
    constexpr int steps = 250;
    int clock_steps = 0;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
        clock->advance_secs(1 + roll(40));
        TimeTrackingMainWindow& w = window();
        // The sleep check runs as its timer would between two actions.
        const bool was_tracking = w.is_tracking();
        w.check_sleep_state();
        EXPECT_EQ(w.is_tracking(), was_tracking) << "a clock step taken for a sleep";
        w.update_display();
        const std::optional<QString> id = w.local_entry_id();
        const bool tracking = w.is_tracking();
        const int pick = roll(100);
        if (pick < 16) {
            w.start_task_tracking(task(task_id, QStringLiteral("Soak")));
        } else if (pick < 30) {
            w.stop_tracking(false);
        } else if (pick < 70) {
            w.sync_worker().run_pass();
        } else if (pick < 76) {
            set_down(true);
        } else if (pick < 84) {
            set_down(false);
        } else {
            step_agent_clock(roll(2) == 0 ? 600 : -600);
            ++clock_steps;
        }
        note(id, tracking, w);
    }

    set_down(false);
    {
        TimeTrackingMainWindow& w = window();
        const std::optional<QString> id = w.local_entry_id();
        const bool tracking = w.is_tracking();
        w.stop_tracking(false);
        note(id, tracking, w);
    }
    for (int pass = 0; pass < 20; ++pass) {
        const PendingCounts left = window().db().pending_counts(uid());
        if (left.entries_waiting + left.entries_refused == 0) {
            break;
        }
        clock->advance_secs(OfflineDatabase::longest_refusal_pause_s + 1);
        window().sync_worker().run_pass();
    }
    const PendingCounts left = window().db().pending_counts(uid());
    EXPECT_EQ(left.entries_waiting + left.entries_refused, 0) << "seed " << seed;

    QMap<QString, qint64> server_entry; // local id → server entry, from the start rows
    for (const StoredEntry& row : stored_entries()) {
        if (row.action == QLatin1String("start") && row.local_entry_id) {
            server_entry.insert(*row.local_entry_id, row.server_entry_id.value_or(0));
        }
    }
    ASSERT_FALSE(truth.isEmpty());
    for (auto it = truth.cbegin(); it != truth.cend(); ++it) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", session " << it.key().toStdString());
        const std::optional<FakeEntry> entry = server().entry(server_entry.value(it.key()));
        ASSERT_TRUE(entry);
        ASSERT_FALSE(entry->end_time.isEmpty()) << "the entry runs on";
        const std::optional<QDateTime> start = server_time::parse(entry->start_time);
        const std::optional<QDateTime> end = server_time::parse(entry->end_time);
        ASSERT_TRUE(start && end);
        const double on_server = double(start->msecsTo(*end)) / 1000.0;
        const double true_length = double(it.value().second - it.value().first) / 1000.0;
        EXPECT_NEAR(on_server, true_length, 2.0)
            << entry->start_time.toStdString() << " .. " << entry->end_time.toStdString();
    }
    std::printf("clock soak: %d steps, %d clock steps, %lld sessions\n", steps, clock_steps,
                static_cast<long long>(truth.size()));
}

INSTANTIATE_TEST_SUITE_P(AgentClockOff, ClockSoakTest,
                         ::testing::Values(ClockCase{"TenMinutesAhead", -600},
                                           ClockCase{"TenMinutesBehind", 600}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

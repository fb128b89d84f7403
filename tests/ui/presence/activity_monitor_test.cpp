#include "ui/presence/activity_monitor.h"
#include "xtest_input.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

struct Counts {
    int mouse = 0;
    int keyboard = 0;
};

// Drains the monitor's counters into `total` until `done` holds or the input
// has been going on for a generous while.
Counts collect_until(ActivityMonitor& monitor, const std::function<bool(const Counts&)>& done,
                     const std::function<void(int step)>& each_step = {})
{
    Counts total;
    for (int step = 0; step < 200 && !done(total); ++step) {
        if (each_step) {
            each_step(step);
        }
        QTest::qWait(25);
        const QJsonObject read = monitor.get_and_reset();
        total.mouse += read.value(QStringLiteral("mouse")).toInt();
        total.keyboard += read.value(QStringLiteral("keyboard")).toInt();
    }
    return total;
}

class ActivityMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(input.ok()) << "needs the headless X display";
        input.move_to(500, 500);
        monitor.start();
        QTest::qWait(150); // let the first samples settle on the parked cursor
        monitor.get_and_reset();
    }
    void TearDown() override
    {
        monitor.stop();
        EXPECT_TRUE(monitor.wait(5000));
    }

    XTestInput input;
    ActivityMonitor monitor;
};

} // namespace

TEST_F(ActivityMonitorTest, HeldKeyAddsKeyboardSamplesOnly)
{
    input.press_shift(true);
    const Counts total = collect_until(monitor, [](const Counts& c) { return c.keyboard >= 8; });
    input.press_shift(false);
    EXPECT_GE(total.keyboard, 8);
    EXPECT_EQ(total.mouse, 0);
}

TEST_F(ActivityMonitorTest, HeldButtonWithoutMovementAddsMouseSamples)
{
    input.press_button(1, true);
    const Counts total = collect_until(monitor, [](const Counts& c) { return c.mouse >= 8; });
    input.press_button(1, false);
    EXPECT_GE(total.mouse, 8);
    EXPECT_EQ(total.keyboard, 0);
}

TEST_F(ActivityMonitorTest, MouseWinsOverKeyboardInOneSample)
{
    // The button is down whenever the key is, so no sample sees the key alone.
    input.press_button(3, true);
    input.press_shift(true);
    const Counts total = collect_until(monitor, [](const Counts& c) { return c.mouse >= 8; });
    input.press_shift(false);
    input.press_button(3, false);
    EXPECT_GE(total.mouse, 8);
    EXPECT_EQ(total.keyboard, 0) << "a sample counts once, as mouse activity";
}

TEST_F(ActivityMonitorTest, MovingCursorAddsMouseSamples)
{
    const Counts total = collect_until(
        monitor, [](const Counts& c) { return c.mouse >= 5; },
        [this](int step) { input.move_to(100 + (step % 40) * 20, 300); });
    EXPECT_GE(total.mouse, 5);
    EXPECT_EQ(total.keyboard, 0);
}

TEST_F(ActivityMonitorTest, NothingIsCountedWithoutInputAndReadingZeroes)
{
    input.press_shift(true);
    collect_until(monitor, [](const Counts& c) { return c.keyboard >= 2; });
    input.press_shift(false);
    QTest::qWait(150);
    monitor.get_and_reset();
    QTest::qWait(400);
    const QJsonObject quiet = monitor.get_and_reset();
    EXPECT_EQ(quiet, (QJsonObject{{QStringLiteral("mouse"), 0}, {QStringLiteral("keyboard"), 0}}));
}

// Context switches of this process's thread named `name`: its wake-ups.
long wake_ups_of(const QString& name)
{
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = QStringLiteral("/proc/self/task/") + task;
        QFile comm(base + QStringLiteral("/comm"));
        QFile status(base + QStringLiteral("/status"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name.toUtf8() ||
            !status.open(QIODevice::ReadOnly)) {
            continue;
        }
        long switches = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:")) {
                switches += line.split(':').last().trimmed().toLong();
            }
        }
        return switches;
    }
    return -1;
}

TEST_F(ActivityMonitorTest, IdleUserWakesTheThreadOnlyForInput)
{
    QTest::qWait(200);
    const long before = wake_ups_of(QStringLiteral("ActivityMonitor"));
    ASSERT_GE(before, 0);
    QTest::qWait(1000);
    // A poll would have woken it twenty times.
    EXPECT_LE(wake_ups_of(QStringLiteral("ActivityMonitor")) - before, 2);

    // Input wakes it, and it counts as before.
    input.press_shift(true);
    const Counts total = collect_until(monitor, [](const Counts& c) { return c.keyboard >= 4; });
    input.press_shift(false);
    EXPECT_GE(total.keyboard, 4);
    EXPECT_GT(wake_ups_of(QStringLiteral("ActivityMonitor")) - before, 4);
}

TEST(ActivityMonitorLifecycle, StopEndsTheLoop)
{
    ActivityMonitor monitor;
    EXPECT_TRUE(monitor.running());
    monitor.start();
    QTest::qWait(100);
    EXPECT_TRUE(monitor.isRunning());
    monitor.stop();
    EXPECT_FALSE(monitor.running());
    EXPECT_TRUE(monitor.wait(5000));
}

TEST(ActivityMonitorLifecycle, FailedFirstCursorReadEndsTheThread)
{
    // The monitor's probe connects to the display on its own thread; a display
    // that does not exist makes the very first cursor read fail.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":65000");
    ActivityMonitor monitor;
    monitor.start();
    const bool ended = monitor.wait(10000);
    qputenv("DISPLAY", display);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(monitor.running()) << "ended by itself, not by stop()";
    EXPECT_EQ(monitor.get_and_reset(),
              (QJsonObject{{QStringLiteral("mouse"), 0}, {QStringLiteral("keyboard"), 0}}));
}

// Today's figures from the local rows: durations, tasks started today and the
// gallery's rows, with the clock steered.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr qint64 task_a = 1;
constexpr qint64 task_b = 2;

struct Row {
    const char* action;
    int day_offset; // relative to the fixture's day
    int hour;
    int minute;
    std::optional<qint64> task;
    int ms = 0;
};

struct DurationCase {
    const char* name;
    std::vector<Row> rows;
    int now_hour;
    int now_minute;
    qint64 total;
    qint64 seconds_a;
    qint64 seconds_b;
    int now_ms = 0;
};

class StoreTodayTest : public StoreFixture, public ::testing::Test {
protected:
    void write(const Row& row, std::optional<qint64> user = std::nullopt)
    {
        clock->set(QDateTime(day.addDays(row.day_offset), QTime(row.hour, row.minute, 0, row.ms),
                             Qt::LocalTime));
        QJsonObject data;
        if (QByteArray(row.action) == "start") {
            data[QStringLiteral("task_id")] = row.task ? QJsonValue(*row.task) : QJsonValue();
        }
        db->add_entry(QString::fromLatin1(row.action), QStringLiteral("local_1"), data, user);
    }
};

const std::vector<DurationCase> duration_cases = {
    {"NinetyMinutes",
     {{"start", 0, 9, 0, task_a}, {"stop", 0, 10, 0, {}}, {"start", 0, 11, 0, task_a}},
     11,
     30,
     90 * 60,
     90 * 60,
     0},
    {"TaskAThenTaskB",
     {{"start", 0, 9, 0, task_a}, {"start", 0, 9, 30, task_b}, {"stop", 0, 10, 0, {}}},
     12,
     0,
     3600,
     1800,
     1800},
    {"SessionAcrossMidnightAddsNothing",
     {{"start", -1, 23, 30, task_a}, {"stop", 0, 0, 30, {}}},
     8,
     0,
     0,
     0,
     0},
    {"StopWithoutStartIsIgnored",
     {{"stop", 0, 9, 0, {}}, {"start", 0, 9, 10, task_a}, {"stop", 0, 9, 20, {}}},
     12,
     0,
     600,
     600,
     0},
    {"SecondStartIsIgnoredByTheTotalButClosesTheTask",
     {{"start", 0, 9, 0, task_a}, {"start", 0, 9, 30, task_a}, {"stop", 0, 10, 0, {}}},
     12,
     0,
     3600,
     3600,
     0},
    {"OpenStartRunsUntilNowTruncated", {{"start", 0, 9, 0, task_b, 400}}, 9, 1, 59, 0, 59, 300},
    {"StartAtMidnightCounts",
     {{"start", 0, 0, 0, task_a}, {"stop", 0, 1, 0, {}}},
     8,
     0,
     3600,
     3600,
     0},
};

class DurationCaseTest : public StoreTodayTest,
                         public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DurationCaseTest, TotalAndPerTask)
{
    const DurationCase& c = GetParam();
    for (const Row& row : c.rows) {
        write(row);
    }
    clock->set(QDateTime(day, QTime(c.now_hour, c.now_minute, 0, c.now_ms), Qt::LocalTime));
    EXPECT_EQ(db->get_today_duration(), c.total);
    EXPECT_EQ(db->get_task_duration_today(task_a), c.seconds_a);
    EXPECT_EQ(db->get_task_duration_today(task_b), c.seconds_b);
}

INSTANTIATE_TEST_SUITE_P(Cases, DurationCaseTest, ::testing::ValuesIn(duration_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTodayTest, UserFilterKeepsOneUsersRowsAndRowsPairByOrderAlone)
{
    write({"start", 0, 9, 0, task_a}, 7);
    write({"start", 0, 9, 0, task_a}, 8);
    write({"stop", 0, 9, 15, {}}, 8);
    write({"stop", 0, 10, 0, {}}, 7);
    write({"start", 0, 11, 0, task_a});
    write({"stop", 0, 11, 10, {}});
    at(12, 0);
    EXPECT_EQ(db->get_today_duration(7), 3600);
    EXPECT_EQ(db->get_today_duration(8), 900);
    // Everyone's rows in one sequence: 09:00 (user 7) opens, 09:15 (user 8) closes.
    EXPECT_EQ(db->get_today_duration(), 900 + 600);
    EXPECT_EQ(db->get_today_duration(0), 900 + 600);
    EXPECT_EQ(db->get_task_duration_today(task_a, 7), 3600);
}

TEST_F(StoreTodayTest, UnreadableRowsMakeTheDurationsZeroWithTheirLines)
{
    write({"start", 0, 9, 0, task_a});
    RawDb raw(path);
    raw.exec(QStringLiteral("INSERT INTO queued_entries (action, timestamp, data) "
                            "VALUES ('stop', '2026-03-10 late', '{}')"));
    at(12, 0);
    LogCapture log;
    EXPECT_EQ(db->get_today_duration(), 0);
    EXPECT_EQ(db->get_task_duration_today(task_a), 0);
    const QStringList errors = log.messages(QtCriticalMsg);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error calculating local duration: ")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("Error task duration: ")));
}

TEST_F(StoreTodayTest, TaskWithUnreadableRecordCountsAsNoTask)
{
    write({"start", 0, 9, 0, task_a});
    RawDb raw(path);
    // Its start has no readable task: it closes task A's interval at 09:30.
    raw.exec(QStringLiteral("INSERT INTO queued_entries (action, timestamp, data) "
                            "VALUES ('start', '2026-03-10 09:30:00.000000', 'not json')"));
    at(10, 0);
    EXPECT_EQ(db->get_task_duration_today(task_a), 1800);
    EXPECT_EQ(db->get_task_duration_today(std::nullopt), 1800);
    EXPECT_EQ(db->get_today_duration(), 3600);
}

TEST_F(StoreTodayTest, TasksStartedTodayCountStartsAndKeepTheFirstTime)
{
    write({"start", -1, 15, 0, 6});
    write({"start", 0, 9, 0, 4});
    write({"start", 0, 9, 5, 0});
    write({"start", 0, 9, 10, {}});
    write({"stop", 0, 9, 15, {}});
    write({"start", 0, 9, 20, 4});
    write({"start", 0, 9, 30, 5}, 7);
    at(12, 0);

    const QMap<qint64, LocalTaskStat> all = db->get_today_tasks_stats();
    EXPECT_EQ(all.keys(), (QList<qint64>{4, 5}));
    EXPECT_EQ(all[4].count, 2);
    EXPECT_EQ(all[4].last_seen, QDateTime(day, QTime(9, 0), Qt::LocalTime));
    EXPECT_EQ(all[5].count, 1);
    EXPECT_EQ(db->get_today_tasks_stats(7).keys(), (QList<qint64>{5}));

    RawDb raw(path);
    raw.exec(QStringLiteral("INSERT INTO queued_entries (action, timestamp, data) "
                            "VALUES ('start', '2026-03-10 10:00:00.000000', '{broken')"));
    EXPECT_TRUE(db->get_today_tasks_stats().isEmpty());
}

TEST_F(StoreTodayTest, RecentScreenshotsAreTodaysNewestFirst)
{
    const auto shot_at = [&](int offset, int hour, int minute, std::optional<qint64> user) {
        clock->set(QDateTime(day.addDays(offset), QTime(hour, minute), Qt::LocalTime));
        return db->add_screenshot(QStringLiteral("local_1"), QByteArray("j"), {}, user);
    };
    shot_at(-1, 23, 59, 7);
    const qint64 midnight = shot_at(0, 0, 0, 7);
    const qint64 nine = shot_at(0, 9, 0, std::nullopt);
    const qint64 ten = shot_at(0, 10, 0, 7);
    at(12, 0);

    QList<qint64> got;
    for (const QueuedScreenshot& s : db->get_recent_screenshots()) {
        got.append(s.id);
    }
    EXPECT_EQ(got, (QList<qint64>{ten, nine, midnight}));
    got.clear();
    for (const QueuedScreenshot& s : db->get_recent_screenshots(60, 7)) {
        got.append(s.id);
    }
    EXPECT_EQ(got, (QList<qint64>{ten, midnight}));
    EXPECT_EQ(db->get_recent_screenshots(1).size(), 1);
    EXPECT_EQ(db->get_recent_screenshots(1)[0].id, ten);

    // Tomorrow nothing of today is shown.
    clock->set(QDateTime(day.addDays(1), QTime(0, 0, 1), Qt::LocalTime));
    EXPECT_TRUE(db->get_recent_screenshots().isEmpty());
}

} // namespace

// Which of the server's listed entries is a session's: same task, begun in
// its own stretch (the earliest first) or right after one of its unanswered
// copies, and held by no other row.
#include "server/server_time.h"
#include "store/sync/session_entry_finder.h"

#include <gtest/gtest.h>
#include <QJsonObject>
#include <QSet>
#include <vector>

namespace {

constexpr qint64 task = 7;

struct Listed {
    qint64 id;
    const char* start; // server time
    qint64 task_id = task;
};

struct FinderCase {
    const char* name;
    std::vector<Listed> entries;
    std::optional<qint64> expected;
    std::vector<const char*> copies = {};
    bool open_ended = false; // no stop and no next session yet
    bool exact = false;
    std::vector<qint64> held = {};
    std::optional<qint64> session_task = task;
};

QDateTime at(const char* text)
{
    return server_time::parse(QString::fromLatin1(text)).value();
}

class SessionEntryFinderTest : public ::testing::TestWithParam<FinderCase> {};

TEST_P(SessionEntryFinderTest, PicksTheSessionsEntry)
{
    const FinderCase& c = GetParam();
    QJsonArray records;
    for (const Listed& e : c.entries) {
        records.append(QJsonObject{
            {QStringLiteral("id"), e.id},
            {QStringLiteral("start_time"), QString::fromLatin1(e.start)},
            {QStringLiteral("end_time"), false},
            {QStringLiteral("task_id"), QJsonArray{e.task_id, QStringLiteral("Task")}}});
    }
    records.append(QJsonObject{{QStringLiteral("id"), 99}}); // unreadable: left out
    SessionWindow window;
    window.task_id = c.session_task;
    window.recorded_start = at("2026-01-15 10:00:00");
    if (!c.open_ended) {
        window.until = at("2026-01-15 10:10:00");
    }
    for (const char* sent : c.copies) {
        window.copies_sent.append(at(sent));
    }
    window.exact = c.exact;
    const QSet<qint64> held(c.held.begin(), c.held.end());

    EXPECT_EQ(
        SessionEntryFinder(records).find(window, [&](qint64 id) { return held.contains(id); }),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionEntryFinderTest,
    ::testing::Values(
        FinderCase{
            "TheEarliestInItsStretch", {{1, "2026-01-15 10:05:00"}, {2, "2026-01-15 10:00:30"}}, 2},
        FinderCase{"AnotherTasksEntryIsNotIt", {{1, "2026-01-15 10:00:00", 8}}, std::nullopt},
        FinderCase{"AnEntryWithATaskIsNotThatOfASessionWithout",
                   {{1, "2026-01-15 10:00:00"}},
                   std::nullopt,
                   {},
                   false,
                   false,
                   {},
                   std::nullopt},
        FinderCase{"BegunBeforeTheSession", {{1, "2026-01-15 09:59:00"}}, std::nullopt},
        FinderCase{"BegunAfterItsStopOrTheNextSession", {{1, "2026-01-15 10:10:30"}}, std::nullopt},
        FinderCase{"StillRunningItReachesOn", {{1, "2026-01-15 12:00:00"}}, 1, {}, true},
        FinderCase{"OneHeldByAnotherRowIsLeft",
                   {{1, "2026-01-15 10:00:00"}, {2, "2026-01-15 10:03:00"}},
                   2,
                   {},
                   false,
                   false,
                   {1}},
        FinderCase{"AfterItsStopTheOneNearestACopy",
                   {{1, "2026-01-15 10:30:50"}, {2, "2026-01-15 10:30:05"}},
                   2,
                   {"2026-01-15 10:30:00"}},
        FinderCase{"TooLongAfterTheCopy",
                   {{1, "2026-01-15 10:31:10"}},
                   std::nullopt,
                   {"2026-01-15 10:30:00"}},
        FinderCase{"ItsOwnStretchGoesBeforeACopy",
                   {{1, "2026-01-15 10:30:01"}, {2, "2026-01-15 10:08:00"}},
                   2,
                   {"2026-01-15 10:30:00"}},
        FinderCase{"KeptTimesOnlyAtTheRecordedStart",
                   {{1, "2026-01-15 10:05:00"}, {2, "2026-01-15 10:30:01"}},
                   std::nullopt,
                   {"2026-01-15 10:30:00"},
                   false,
                   true},
        FinderCase{"KeptTimesAtTheRecordedStart",
                   {{1, "2026-01-15 10:05:00"}, {2, "2026-01-15 10:00:01"}},
                   2,
                   {},
                   false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

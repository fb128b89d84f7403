// What the Date headers of a server's answers tell of its clock, per server.
#include "server/server_clock.h"

#include <gtest/gtest.h>

namespace {

const QDateTime base = QDateTime(QDate(2027, 1, 5), QTime(8, 0), Qt::UTC);

// Answers `delay_ms` after the server's clock read `server`.
void answer(ServerClock& clock, const QString& url, const QDateTime& server, int delay_ms,
            qint64 agent_behind_ms)
{
    clock.observe(url, server.toSecsSinceEpoch(), server.addMSecs(delay_ms - agent_behind_ms));
}

TEST(ServerClockTest, LearnsEachServersOffsetToWithinItsAnswersLatency)
{
    ServerClock clock;
    const QString odoo = QStringLiteral("https://odoo.example.com/web/session/authenticate");
    EXPECT_FALSE(clock.offset_ms(odoo));
    EXPECT_EQ(clock.to_server(odoo, base), base) << "unchanged while unknown";

    // The agent's clock 10 minutes behind; answers at several phases of the
    // server's second, each 20 ms on the way.
    constexpr qint64 behind = 600'000;
    for (const int phase_ms : {10, 500, 100, 900}) {
        answer(clock, odoo, base.addMSecs(phase_ms), 20, behind);
    }
    ASSERT_TRUE(clock.offset_ms(odoo));
    EXPECT_NEAR(double(*clock.offset_ms(odoo)), double(behind), 50.0);
    EXPECT_NEAR(double(base.msecsTo(clock.to_server(odoo, base))), double(behind), 50.0);

    // Same origin, other path and case: the same server. Another host is not.
    EXPECT_EQ(clock.offset_ms(QStringLiteral("https://ODOO.example.com/api/x")),
              clock.offset_ms(odoo));
    EXPECT_FALSE(clock.offset_ms(QStringLiteral("https://geo.example.com/json")));
    EXPECT_FALSE(clock.offset_ms(QStringLiteral("http://odoo.example.com/")));
}

TEST(ServerClockTest, AClockSetOnEitherSideReplacesTheEstimate)
{
    ServerClock clock;
    const QString odoo = QStringLiteral("http://127.0.0.1:8069");
    answer(clock, odoo, base.addMSecs(500), 0, 0);
    ASSERT_TRUE(clock.offset_ms(odoo));
    EXPECT_NEAR(double(*clock.offset_ms(odoo)), 0.0, 1000.0);
    for (const qint64 behind : {-600'000, 600'000, 0}) {
        answer(clock, odoo, base.addSecs(60).addMSecs(900), 0, behind);
        EXPECT_NEAR(double(*clock.offset_ms(odoo)), double(behind), 1000.0) << behind;
    }
}

} // namespace

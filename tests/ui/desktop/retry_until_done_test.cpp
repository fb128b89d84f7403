// An attempt that fails for a while (the session notification before Terminal
// Services is up) is repeated until it succeeds, and then no more.
#include "ui/desktop/retry_until_done.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr std::chrono::milliseconds quick{1};

TEST(RetryUntilDoneTest, FailingAttemptIsRepeatedUntilItSucceeds)
{
    struct Case {
        const char* name;
        int failures; // before the first success
    };
    for (const Case& c :
         {Case{"succeeds at once", 0}, Case{"fails once", 1}, Case{"fails three times", 3}}) {
        int calls = 0;
        QObject owner;
        RetryUntilDone retry(
            [&calls, &c](QString* error) {
                if (++calls <= c.failures) {
                    *error = QStringLiteral("[WinError 1722] The RPC server is unavailable.");
                    return false;
                }
                return true;
            },
            quick, &owner);
        const QSignalSpy succeeded(&retry, &RetryUntilDone::succeeded);
        QString error;
        EXPECT_EQ(retry.start(&error), c.failures == 0) << c.name;
        EXPECT_EQ(error.isEmpty(), c.failures == 0) << c.name;
        // Wait for the state, bounded so that a retry that never comes fails.
        for (QDeadlineTimer bound(10000); !retry.done() && !bound.hasExpired();) {
            QTest::qWait(1);
        }
        ASSERT_TRUE(retry.done()) << c.name;
        QTest::qWait(20); // time for more attempts, were any still made
        EXPECT_EQ(calls, c.failures + 1) << c.name;
        EXPECT_EQ(retry.attempts(), c.failures + 1) << c.name;
        EXPECT_EQ(succeeded.count(), 1) << c.name;
    }
}

} // namespace

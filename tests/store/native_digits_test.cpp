// Machine-read times under a system locale with native digits. CMakeLists.txt
// runs this program once per such locale (LC_ALL) and in Europe/Berlin.
#include "server/server_time.h"
#include "store/capture/screenshot_capture.h"
#include "store/local_time.h"
#include "store/log_setup.h"
#include "store_test_support.h"
#include "sync_test_support.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Skips unless the system locale writes digits other than C's: without it
// the program proves nothing.
bool locale_has_native_digits()
{
    return QLocale::system().zeroDigit() != QLatin1Char('0');
}

#define NEEDS_NATIVE_DIGITS()                                                                      \
    if (!locale_has_native_digits()) {                                                             \
        GTEST_SKIP() << "needs a system locale with native digits (LC_ALL, Debian locales-all); "  \
                     << "this one is " << QLocale::system().name().toStdString();                  \
    }

bool only_c_digits(const QString& text)
{
    static const QRegularExpression machine(QStringLiteral("^[0-9T :.,-]+$"));
    return machine.match(text).hasMatch();
}

TEST(NativeDigitsTest, EveryMachineTimeIsWrittenWithCDigitsAndReadsBack)
{
    NEEDS_NATIVE_DIGITS();
    const QDateTime moment(QDate(2027, 1, 4), QTime(22, 23, 6, 789), Qt::LocalTime);
    const QString store_text = local_time::to_store_text(moment);
    const QString record_text = local_time::to_record_text(moment);
    const QString server_text = server_time::format(moment);
    const QString shot_text = ScreenshotCapture::iso_timestamp(moment);
    for (const QString& text : {store_text, record_text, server_text, shot_text}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(only_c_digits(text));
    }
    EXPECT_EQ(local_time::to_epoch_us(store_text), local_time::epoch_us(moment));
    EXPECT_EQ(local_time::to_datetime(record_text), moment);
    EXPECT_EQ(local_time::to_datetime(shot_text), moment);
    EXPECT_EQ(server_time::parse(server_text), moment.addMSecs(-789).toUTC());
    EXPECT_EQ(local_time::to_server_time(record_text), server_text);
    const QString log_line = format_log_line(moment, QStringLiteral("agent_offline"), QtInfoMsg,
                                             QStringLiteral("message"));
    EXPECT_TRUE(only_c_digits(log_line.section(QStringLiteral(" - "), 0, 0)))
        << log_line.toStdString();
    EXPECT_TRUE(only_c_digits(OdooAPI::today_cutoff_utc()));
}

// The form an earlier version wrote under this locale: its native digits.
TEST(NativeDigitsTest, RowsWrittenWithNativeDigitsStillRead)
{
    NEEDS_NATIVE_DIGITS();
    const QDateTime moment(QDate(2027, 1, 4), QTime(22, 23, 6, 500), Qt::LocalTime);
    const QLocale native = QLocale::system();
    const QString stored =
        native.toString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
    const QString recorded = native.toString(moment, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
                             QStringLiteral(".500000");
    ASSERT_FALSE(only_c_digits(stored)); // the locale really wrote its own digits
    EXPECT_EQ(local_time::to_epoch_us(stored), local_time::epoch_us(moment));
    EXPECT_EQ(local_time::to_datetime(recorded), moment);
    EXPECT_EQ(local_time::to_server_time(recorded), QStringLiteral("2027-01-04 21:23:06"));
}

TEST(NativeDigitsTest, TodaysLocalTotalCountsTheDaysRows)
{
    NEEDS_NATIVE_DIGITS();
    QTemporaryDir dir;
    agent_clock::ManualClock clock(QDateTime(QDate(2027, 1, 4), QTime(22, 23, 6), Qt::LocalTime));
    OfflineDatabase db(dir.filePath(QStringLiteral("store.db")));
    db.add_entry(QStringLiteral("start"), QStringLiteral("local_1"), {});
    clock.advance_ms(15'000);
    db.add_entry(QStringLiteral("stop"), QStringLiteral("local_1"), {});
    clock.advance_ms(60'000);
    EXPECT_EQ(db.get_today_duration(), 15);
}

class NativeDigitsSyncTest : public ::testing::Test, public SyncFixture {};

// A short offline session replays with its own times, and the server's
// figure for today (its cutoff sent with C digits) counts it.
TEST_F(NativeDigitsSyncTest, OfflineSessionReplaysWithItsTimes)
{
    NEEDS_NATIVE_DIGITS();
    const QDateTime start = local(QDate(2026, 1, 15), 9, 0);
    queue_start(QStringLiteral("local_1"), start, task, project);
    queue_stop(QStringLiteral("local_1"), start.addSecs(15));
    clock.set(start.addSecs(120));
    EXPECT_EQ(worker->sync_entries(), 2);
    ASSERT_EQ(server.entries().size(), 1);
    EXPECT_EQ(server.entries()[0].start_time, QStringLiteral("2026-01-15 08:00:00"));
    EXPECT_EQ(server.entries()[0].end_time, QStringLiteral("2026-01-15 08:00:15"));
    EXPECT_EQ(api->get_today_stats(), 15);
}

} // namespace

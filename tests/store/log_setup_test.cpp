// The agent's log: line format, levels, and which lines reach the file.
#include "platform/console_line.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "store/log_setup.h"
#include "store/repeated_lines.h"
#include "ui/tracking/console.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TEST(LogSetupTest, LineFormatIsTimeLoggerLevelMessage)
{
    const QDateTime when(QDate(2026, 3, 10), QTime(9, 5, 7, 42), Qt::LocalTime);
    struct Case {
        QtMsgType type;
        const char* level;
    };
    for (const Case& c :
         {Case{QtInfoMsg, "INFO"}, Case{QtWarningMsg, "WARNING"}, Case{QtCriticalMsg, "ERROR"}}) {
        EXPECT_EQ(format_log_line(when, QStringLiteral("agent_offline"), c.type,
                                  QStringLiteral("Sync completed: 1 entries, 0 screenshots")),
                  QStringLiteral("2026-03-10 09:05:07,042 - agent_offline - ") +
                      QLatin1String(c.level) +
                      QStringLiteral(" - Sync completed: 1 entries, 0 screenshots"));
    }
}

TEST(LogSetupTest, FileGetsTheAgentsLinesFromInfoUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("time_tracking_agent.log"));
    install_agent_log_handler(path);
    qCDebug(agent_offline) << "not shown";
    qCInfo(agent_offline).noquote() << "Marked entry 3 as synced";
    qCWarning(agent_api).noquote() << "API trouble";
    qCCritical(agent_offline).noquote() << "Sync error: boom";
    qWarning("a warning of Qt itself");
    qInstallMessageHandler(nullptr);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2},\\d{3} - "));
    ASSERT_EQ(lines.size(), 3) << file.fileName().toStdString();
    const QStringList tails{QStringLiteral("agent_offline - INFO - Marked entry 3 as synced"),
                            QStringLiteral("agent_api - WARNING - API trouble"),
                            QStringLiteral("agent_offline - ERROR - Sync error: boom")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stamp.match(lines[i]).hasMatch()) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith(tails[i])) << lines[i].toStdString();
    }
}

// The lines printed to the console (the windows' and the tracking controller's,
// the probes') reach the log file too: a GUI program on Windows has no console.
TEST(LogSetupTest, ConsoleLinesReachTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("time_tracking_agent.log"));
    install_agent_log_handler(path);
    console_line(QStringLiteral("Session LOCKED - Stopping Timer"));
    print_console_line("Failed to set Windows startup");
    qInstallMessageHandler(nullptr);
    set_console_line_sink(nullptr);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].endsWith(
        QStringLiteral(" - agent_offline - INFO - Session LOCKED - Stopping Timer")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(
        QStringLiteral(" - agent_offline - INFO - Failed to set Windows startup")))
        << lines[1].toStdString();
}

// A failure every pass reports is written once, then summed up when its ten
// minutes are over; other failures and progress lines pass on their own.
TEST(LogSetupTest, RepeatedFailuresAreSummedUp)
{
    RepeatedLines repeats;
    const RepeatedLines::Clock::time_point start{};
    const RepeatedLines::Line offline{QStringLiteral("agent_api"), QtCriticalMsg,
                                      QStringLiteral("API Call Failed (/api/time-tracking/stop)")};
    const RepeatedLines::Line other{QStringLiteral("agent_offline"), QtWarningMsg,
                                    QStringLiteral("Skipping orphan stop entry 4")};
    const RepeatedLines::Line progress{QStringLiteral("agent_offline"), QtInfoMsg,
                                       QStringLiteral("Added entry to queue: stop")};
    QStringList written;
    const auto admit = [&](const RepeatedLines::Line& line, std::chrono::seconds at) {
        for (const RepeatedLines::Line& out : repeats.admit(line, start + at)) {
            written.append(out.message);
        }
    };
    // A pass every 5 s for ten minutes, with a second failure and progress between.
    for (int pass = 0; pass <= 120; ++pass) {
        admit(offline, std::chrono::seconds(5 * pass) - std::chrono::seconds(1));
        if (pass % 60 == 0) {
            admit(other, std::chrono::seconds(5 * pass));
            admit(progress, std::chrono::seconds(5 * pass));
        }
    }
    const auto summed = [](const RepeatedLines::Line& line, int times) -> QString {
        return line.message +
               QStringLiteral(" \u2026 repeated %1 times in the last 10 minutes").arg(times);
    };
    const QStringList expected{offline.message,  other.message,        progress.message,
                               progress.message, summed(offline, 119), offline.message,
                               summed(other, 1), other.message,        progress.message};
    EXPECT_EQ(written.join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

} // namespace

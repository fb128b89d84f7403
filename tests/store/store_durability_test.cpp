// A process writing rows is killed with SIGKILL at random moments; every
// row whose insert had returned must survive, and the file must stay sound.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>

#ifndef STORE_WRITER_CHILD
#error "STORE_WRITER_CHILD must name the writer program"
#endif

namespace {

struct Reported {
    QSet<qint64> entries;
    QSet<qint64> screenshots;
};

// Runs the writer until it has reported `lines` rows, then kills it.
void run_and_kill(const QString& path, int lines, Reported& reported)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("agent_offline.info=false"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(STORE_WRITER_CHILD), {path});
    ASSERT_TRUE(child.waitForStarted());
    int seen = 0;
    while (seen < lines) {
        if (!child.canReadLine() && !child.waitForReadyRead(30000)) {
            FAIL() << "writer stopped reporting after " << seen << " rows";
        }
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            const qint64 id = line.mid(2).toLongLong();
            (line.startsWith("e ") ? reported.entries : reported.screenshots).insert(id);
            ++seen;
        }
    }
    child.kill(); // SIGKILL: no destructor, no checkpoint, no close
    child.waitForFinished();
    // Lines that were already in the pipe name rows that were written too.
    for (const QByteArray& raw : child.readAllStandardOutput().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() > 2) {
            (line.startsWith("e ") ? reported.entries : reported.screenshots)
                .insert(line.mid(2).toLongLong());
        }
    }
}

QSet<qint64> ids_in(RawDb& raw, const QString& table)
{
    QSet<qint64> out;
    for (const QVariantList& row : raw.rows(QStringLiteral("SELECT id FROM ") + table)) {
        out.insert(row[0].toLongLong());
    }
    return out;
}

TEST(StoreDurabilityTest, RowsWhoseInsertReturnedSurviveSigkill)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("durable.db"));
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    Reported reported;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        run_and_kill(path, 1 + random.bounded(300), reported);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        {
            OfflineDatabase reopened(path); // opening after a crash must work
            EXPECT_FALSE(reopened.get_pending_entries(10).isEmpty());
        }
        RawDb raw(path);
        ASSERT_EQ(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        const QSet<qint64> entries = ids_in(raw, QStringLiteral("queued_entries"));
        const QSet<qint64> shots = ids_in(raw, QStringLiteral("queued_screenshots"));
        EXPECT_TRUE(entries.contains(reported.entries))
            << (reported.entries - entries).size() << " reported entry rows are missing";
        EXPECT_TRUE(shots.contains(reported.screenshots))
            << (reported.screenshots - shots).size() << " reported screenshot rows are missing";
        EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM queued_screenshots WHERE "
                                           "length(image_data) <> 30720"))
                      .toInt(),
                  0);
    }
}

} // namespace

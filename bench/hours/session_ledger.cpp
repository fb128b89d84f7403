#include "bench/hours/session_ledger.h"

#include <algorithm>
#include <cstdlib>
#include <QStringList>
#include <vector>

namespace {

const QString server_format = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime server_time(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, server_format);
    time.setTimeSpec(Qt::UTC);
    return time;
}

qint64 overlap(const QDateTime& a0, const QDateTime& a1, const QDateTime& b0, const QDateTime& b1)
{
    const QDateTime from = std::max(a0, b0);
    const QDateTime to = std::min(a1, b1);
    return from < to ? from.msecsTo(to) : 0;
}

} // namespace

void SessionLedger::begin(qint64 task_id, const QDateTime& at)
{
    end(at);
    sessions_.append({task_id, at, {}});
}

void SessionLedger::end(const QDateTime& at)
{
    if (!working()) {
        return;
    }
    if (at <= sessions_.last().start) {
        sessions_.removeLast(); // nothing was worked
    } else {
        sessions_.last().end = at;
    }
}

bool SessionLedger::working() const
{
    return !sessions_.isEmpty() && !sessions_.last().end.isValid();
}

qint64 SessionLedger::current_task() const
{
    return working() ? sessions_.last().task_id : 0;
}

SessionLedger::Score SessionLedger::score(const QList<FakeEntry>& entries,
                                          const QDateTime& now) const
{
    Score score;
    std::vector<qint64> server_length(std::size_t(sessions_.size()), 0);
    std::vector<int> count(std::size_t(sessions_.size()), 0);
    for (const FakeEntry& entry : entries) {
        ++score.entries;
        const QDateTime start = server_time(entry.start_time);
        QDateTime end = server_time(entry.end_time);
        if (entry.end_time.isEmpty() || !end.isValid()) {
            ++score.left_running;
            end = now;
        }
        const qint64 length = std::max<qint64>(0, start.msecsTo(end));
        int best = -1;
        qint64 best_overlap = 0;
        for (int i = 0; i < sessions_.size(); ++i) {
            const Session& s = sessions_[i];
            const qint64 shared = overlap(start, end, s.start, s.end.isValid() ? s.end : now);
            if (shared > best_overlap) {
                best_overlap = shared;
                best = i;
            }
        }
        if (best < 0) {
            // Dated where no work was done: all of it is wrong.
            score.error_ms += length;
            ++score.extra_entries;
            continue;
        }
        server_length[std::size_t(best)] += length;
        ++count[std::size_t(best)];
        if (entry.task_id != sessions_[best].task_id) {
            ++score.wrong_task;
        }
    }
    for (int i = 0; i < sessions_.size(); ++i) {
        const Session& s = sessions_[i];
        const qint64 true_length = s.start.msecsTo(s.end.isValid() ? s.end : now);
        score.true_ms += true_length;
        score.error_ms += std::llabs(server_length[std::size_t(i)] - true_length);
        if (count[std::size_t(i)] == 0) {
            ++score.missing_sessions;
        }
        if (count[std::size_t(i)] > 1) {
            ++score.split_sessions;
            score.extra_entries += count[std::size_t(i)] - 1;
        }
    }
    return score;
}

QString SessionLedger::describe(const QList<FakeEntry>& entries) const
{
    QStringList lines;
    for (const Session& s : sessions_) {
        const QString precise = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        const QString end = s.end.isValid() ? s.end.toString(precise) : QStringLiteral("(running)");
        const double length = s.end.isValid() ? double(s.start.msecsTo(s.end)) / 1000.0 : -1.0;
        lines.append(QStringLiteral("  true  task %1  %2 .. %3  %4 s")
                         .arg(s.task_id)
                         .arg(s.start.toString(precise), end)
                         .arg(length, 0, 'f', 1));
    }
    for (const FakeEntry& e : entries) {
        const qint64 length =
            e.end_time.isEmpty() ? -1 : server_time(e.start_time).secsTo(server_time(e.end_time));
        lines.append(
            QStringLiteral("  entry %1 task %2  %3 .. %4  %5 s")
                .arg(e.id)
                .arg(e.task_id)
                .arg(e.start_time, e.end_time.isEmpty() ? QStringLiteral("(open)") : e.end_time)
                .arg(length));
    }
    return lines.join(QLatin1Char('\n'));
}

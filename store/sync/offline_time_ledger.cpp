#include "store/sync/offline_time_ledger.h"

#include "store/database/offline_database.h"

#include <cstdlib>
#include <exception>
#include <QCoreApplication>
#include <QJsonValue>

namespace {

// Within this, a session's length on the server is taken as kept (the same
// slack as the check that tells whether a server keeps recorded times).
constexpr qint64 tolerance_seconds = 2;

// "40 s", "25 min", "2 h 05 min".
QString spoken_duration(qint64 seconds)
{
    if (seconds < 60) {
        return QCoreApplication::translate("OfflineTimeLedger", "%1 s").arg(seconds);
    }
    const qint64 minutes = (seconds + 30) / 60;
    if (minutes < 60) {
        return QCoreApplication::translate("OfflineTimeLedger", "%1 min").arg(minutes);
    }
    return QCoreApplication::translate("OfflineTimeLedger", "%1 h %2 min")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void OfflineTimeLedger::start_sent(const QString& session, qint64 late_seconds)
{
    start_delay_.insert(session, late_seconds);
}

std::optional<qint64> OfflineTimeLedger::stop_sent(const QString& server, const QString& session,
                                                   qint64 late_seconds)
{
    // A start sent live (or before this run) reached the server on time.
    const qint64 moved = std::abs(late_seconds - start_delay_.take(session));
    if (moved <= tolerance_seconds) {
        return std::nullopt;
    }
    const qint64 sum = total(server) + moved;
    db_.set_kv(key(server), QJsonValue(static_cast<double>(sum)));
    return sum;
}

qint64 OfflineTimeLedger::total(const QString& server)
{
    try {
        if (const auto kept = db_.get_kv(key(server)); kept && kept->isDouble()) {
            return static_cast<qint64>(kept->toDouble());
        }
    } catch (const std::exception&) {
        // Counted from nothing again.
    }
    return 0;
}

QString OfflineTimeLedger::moved_text(qint64 moved_seconds)
{
    return QCoreApplication::translate("OfflineTimeLedger",
                                       "%1 of work done offline was dated when it was sent")
        .arg(spoken_duration(moved_seconds));
}

QString OfflineTimeLedger::note(qint64 moved_seconds)
{
    if (moved_seconds <= 0) {
        return not_kept_text();
    }
    return QCoreApplication::translate("OfflineTimeLedger",
                                       "This server does not keep offline times: %1")
        .arg(moved_text(moved_seconds));
}

QString OfflineTimeLedger::slept_text(qint64 seconds)
{
    return QCoreApplication::translate(
               "OfflineTimeLedger",
               "This server does not keep offline times: the %1 the computer slept were "
               "counted as work")
        .arg(spoken_duration(seconds));
}

QString OfflineTimeLedger::not_kept_text()
{
    return QCoreApplication::translate("OfflineTimeLedger", not_kept_message.toUtf8().constData());
}

QString OfflineTimeLedger::key(const QString& server)
{
    return QStringLiteral("offline_seconds_moved ") + server;
}

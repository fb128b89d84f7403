#include "ui/window/sync_state.h"

#include "store/sync/offline_time_ledger.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// "1 entry and 3 screenshots waiting", without a part whose count is zero.
QString waiting_text(int entries, int screenshots)
{
    if (screenshots <= 0) {
        return QCoreApplication::translate("SyncState", "%n entries waiting", nullptr, entries);
    }
    if (entries <= 0) {
        return QCoreApplication::translate("SyncState", "%n screenshots waiting", nullptr,
                                           screenshots);
    }
    return QCoreApplication::translate("SyncState", "%1 and %2 waiting")
        .arg(QCoreApplication::translate("SyncState", "%n entries", nullptr, entries),
             QCoreApplication::translate("SyncState", "%n screenshots", nullptr, screenshots));
}

// What the queue says apart from refusals.
QString queue_text(const SyncSnapshot& snapshot)
{
    if (snapshot.session == SessionState::NeedsPassword ||
        snapshot.session == SessionState::WrongUser) {
        return QCoreApplication::translate("SyncState", "Signed out by the server");
    }
    if (!snapshot.online) {
        return QCoreApplication::translate("SyncState", "Offline");
    }
    if (snapshot.sending) {
        return QCoreApplication::translate("SyncState", "Sending\u2026");
    }
    if (snapshot.entries_waiting > 0 || snapshot.screenshots_waiting > 0) {
        return waiting_text(snapshot.entries_waiting, snapshot.screenshots_waiting);
    }
    if (snapshot.store_failing) {
        // Nothing is up to date while new time cannot be kept.
        return QCoreApplication::translate("SyncState", "Not saving on this computer");
    }
    if (snapshot.refused > 0) {
        return QString(); // the refusals alone say it
    }
    if (snapshot.up_to_date_at) {
        return QCoreApplication::translate("SyncState", "Up to date \u00B7 %1")
            .arg(snapshot.up_to_date_at->toString(QStringLiteral("HH:mm")));
    }
    return QCoreApplication::translate("SyncState",
                                       "Sending\u2026"); // online, before the first pass has ended
}

} // namespace

QString refused_text(int refused)
{
    return QCoreApplication::translate(
        "SyncState", "%n items refused by the server \u2014 open Settings for details", nullptr,
        refused);
}

QString sync_state_text(const SyncSnapshot& snapshot)
{
    QStringList parts{queue_text(snapshot)};
    if (snapshot.refused > 0) {
        // Refusals stay in sight whatever else waits: they need the user.
        parts.append(refused_text(snapshot.refused));
    }
    if (snapshot.offline_seconds_moved) {
        // The hours on such a server are not what was worked offline.
        parts.append(OfflineTimeLedger::note(*snapshot.offline_seconds_moved));
    }
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" \u00B7 "));
}

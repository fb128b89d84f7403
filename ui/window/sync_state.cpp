#include "ui/window/sync_state.h"

#include "store/sync/offline_time_ledger.h"

#include <QStringList>

namespace {

// "1 entry", "2 entries": the count with the noun it needs.
QString counted(int count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// "1 entry and 3 screenshots waiting", without a part whose count is zero.
QString waiting_text(int entries, int screenshots)
{
    QStringList parts;
    if (entries > 0) {
        parts.append(counted(entries, QStringLiteral("entry"), QStringLiteral("entries")));
    }
    if (screenshots > 0) {
        parts.append(
            counted(screenshots, QStringLiteral("screenshot"), QStringLiteral("screenshots")));
    }
    return parts.join(QStringLiteral(" and ")) + QStringLiteral(" waiting");
}

// What the queue says apart from refusals.
QString queue_text(const SyncSnapshot& snapshot)
{
    if (snapshot.session == SessionState::NeedsPassword ||
        snapshot.session == SessionState::WrongUser) {
        return QStringLiteral("Signed out by the server");
    }
    if (!snapshot.online) {
        return QStringLiteral("Offline");
    }
    if (snapshot.sending) {
        return QStringLiteral("Sending\u2026");
    }
    if (snapshot.entries_waiting > 0 || snapshot.screenshots_waiting > 0) {
        return waiting_text(snapshot.entries_waiting, snapshot.screenshots_waiting);
    }
    if (snapshot.store_failing) {
        // Nothing is up to date while new time cannot be kept.
        return QStringLiteral("Not saving on this computer");
    }
    if (snapshot.refused > 0) {
        return QString(); // the refusals alone say it
    }
    if (snapshot.up_to_date_at) {
        return QStringLiteral("Up to date \u00B7 ") +
               snapshot.up_to_date_at->toString(QStringLiteral("HH:mm"));
    }
    return QStringLiteral("Sending\u2026"); // online, before the first pass has ended
}

} // namespace

QString refused_text(int refused)
{
    return counted(refused, QStringLiteral("item"), QStringLiteral("items")) +
           QStringLiteral(" refused by the server \u2014 open Settings for details");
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

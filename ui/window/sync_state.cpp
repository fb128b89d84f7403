#include "ui/window/sync_state.h"

QString sync_state_text(const SyncSnapshot& snapshot)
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
        return QStringLiteral("%1 entries and %2 screenshots waiting")
            .arg(snapshot.entries_waiting)
            .arg(snapshot.screenshots_waiting);
    }
    if (snapshot.refused > 0) {
        return QStringLiteral("%1 items refused by the server").arg(snapshot.refused);
    }
    if (snapshot.up_to_date_at) {
        return QStringLiteral("Up to date \u00B7 ") +
               snapshot.up_to_date_at->toString(QStringLiteral("HH:mm"));
    }
    return QStringLiteral("Sending\u2026"); // online, before the first pass has ended
}

#pragma once

#include "server/odoo_api.h"

#include <optional>
#include <QDateTime>
#include <QString>

// What the header's sync-state line is made from.
struct SyncSnapshot {
    bool online = false;
    SessionState session = SessionState::SignedIn;
    bool sending = false; // a pass is delivering rows right now
    int entries_waiting = 0;
    int screenshots_waiting = 0;
    int refused = 0;                        // rows the server keeps refusing
    bool store_failing = false;             // the last write to the store failed
    std::optional<QDateTime> up_to_date_at; // local time the queue was last found empty
    // Set when the server does not keep offline times: the seconds of the
    // sessions' time that moved so far.
    std::optional<qint64> offline_seconds_moved;
};

// The line under today's total (and the tray tooltip): one of "Signed out by
// the server", "Offline", "Sending…", "1 entry and 3 screenshots waiting",
// "Not saving on this computer" and "Up to date · {HH:MM}", followed by
// " · {k} items refused by the server — open Settings for details" while any
// row is refused (that alone when nothing else is to say), and by
// " · This server does not keep offline times: …" on such a server.
QString sync_state_text(const SyncSnapshot& snapshot);

// "{k} item(s) refused by the server — open Settings for details".
QString refused_text(int refused);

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
    std::optional<QDateTime> up_to_date_at; // local time the queue was last found empty
};

// The line under today's total (and the tray tooltip): one of "Signed out by
// the server", "Offline", "Sending…", "{n} entries and {m} screenshots
// waiting", "{k} items refused by the server" and "Up to date · {HH:MM}".
QString sync_state_text(const SyncSnapshot& snapshot);

#pragma once

#include <QByteArray>

// Whether a native window message says that the user's logon session is
// ending now (WM_ENDSESSION with wParam TRUE on Windows). The process may be
// ended right after the message is answered. Never true elsewhere: there the
// end of the session arrives as a signal (see ProcessEndWatcher).
bool is_session_end_message(const QByteArray& event_type, void* message);

#include "ui/window/session_end.h"

#include <windows.h>

bool is_session_end_message(const QByteArray& event_type, void* message)
{
    if (event_type != "windows_generic_MSG" || message == nullptr) {
        return false;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    return msg->message == WM_ENDSESSION && msg->wParam != FALSE;
}

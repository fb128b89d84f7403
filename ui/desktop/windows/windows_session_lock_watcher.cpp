#include "ui/desktop/windows/windows_session_lock_watcher.h"

#include "platform/platform_probes.h"

#include <QWidget>
#include <windows.h>
#include <wtsapi32.h>

WindowsSessionLockWatcher::WindowsSessionLockWatcher(QWidget* window)
    : SessionLockWatcher(window), window_(window)
{
}

bool WindowsSessionLockWatcher::start(QString* error)
{
    // Asking for the handle creates the native window now, before it is shown.
    const auto hwnd = reinterpret_cast<HWND>(window_->winId());
    // The call's own result is not looked at; a failure only means no locks.
    WTSRegisterSessionNotification(hwnd, NOTIFY_FOR_THIS_SESSION);
    Q_UNUSED(error);
    return true;
}

void WindowsSessionLockWatcher::handle_native_event(const QByteArray& event_type, void* message)
{
    if (event_type != "windows_generic_MSG" || !message) {
        return;
    }
    const auto* msg = static_cast<const MSG*>(message);
    switch (classify_session_message(msg->message, static_cast<std::uintptr_t>(msg->wParam))) {
    case SessionChange::Lock:
        emit locked();
        break;
    case SessionChange::Unlock:
        emit unlocked();
        break;
    default:
        break; // other session changes: remote connect, logon and the like
    }
}

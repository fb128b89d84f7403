#include "ui/desktop/windows/windows_session_lock_watcher.h"

#include "platform/platform_probes.h"
#include "platform/windows/win_text.h"
#include "ui/desktop/retry_until_done.h"

#include <chrono>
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
    // At a start from the Run key Terminal Services may not be ready yet: the
    // call fails then, and locks would go unnoticed for the whole run.
    auto* registration = new RetryUntilDone(
        [hwnd](QString* why) {
            if (WTSRegisterSessionNotification(hwnd, NOTIFY_FOR_THIS_SESSION)) {
                return true;
            }
            *why = QString::fromStdString(win_text::error_text(GetLastError()));
            return false;
        },
        std::chrono::seconds(5), this);
    if (registration->start(error)) {
        return true;
    }
    *error += QStringLiteral("; retrying every 5 s");
    return false;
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

#include "ui/desktop/windows/windows_desktop.h"

#include "ui/desktop/process_end_watcher.h"
#include "ui/desktop/windows/windows_session_lock_watcher.h"

#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QWidget>

// <windows.h> comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>
// clang-format on

std::unique_ptr<DesktopServices> make_desktop_services(DisplaySession)
{
    return std::make_unique<WindowsDesktop>();
}

void WindowsDesktop::keep_memory_private()
{
    // Crash reports would otherwise carry the heap, and with it the password.
    // WerSetFlags lives in kernel32 since Windows 7; looked up so that the
    // build needs no import library for it. (Full dumps set up by an
    // administrator under LocalDumps are theirs to keep.)
    using WerSetFlagsFn = HRESULT(WINAPI*)(DWORD);
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        if (auto set_flags = reinterpret_cast<WerSetFlagsFn>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "WerSetFlags")))) {
            constexpr DWORD no_heap = 1; // WER_FAULT_REPORTING_FLAG_NOHEAP
            set_flags(no_heap);
        }
    }
}

QString WindowsDesktop::live_probes()
{
    return QCoreApplication::translate("WindowsDesktop",
                                       "Idle time, keyboard and mouse activity, windows and "
                                       "screenshots come from the operating system.");
}

bool WindowsDesktop::foreground_window_protected()
{
    // WDA_EXCLUDEFROMCAPTURE (0x11) is newer than some headers; its value is fixed.
    constexpr DWORD exclude_from_capture = 0x00000011;
    DWORD affinity = 0; // WDA_NONE
    const HWND window = GetForegroundWindow();
    if (!window || !GetWindowDisplayAffinity(window, &affinity)) {
        return false;
    }
    return affinity == WDA_MONITOR || affinity == exclude_from_capture;
}

SessionLockWatcher* WindowsDesktop::watch_session_lock(QWidget* window)
{
    return new WindowsSessionLockWatcher(window);
}

bool WindowsDesktop::is_session_end_message(const QByteArray& event_type, void* message)
{
    if (event_type != "windows_generic_MSG" || message == nullptr) {
        return false;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    // The query comes first and Qt answers it by closing the windows; the
    // session is stopped then, before anything can ask the user.
    return msg->message == WM_QUERYENDSESSION ||
           (msg->message == WM_ENDSESSION && msg->wParam != FALSE);
}

void WindowsDesktop::bring_window_to_front(QWidget* window)
{
    if (!window) {
        return;
    }
    // Asking for the handle creates the native window if needed.
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    ShowWindow(hwnd, SW_RESTORE); // 9
    SetForegroundWindow(hwnd);    // may be refused by the foreground lock
    window->show();
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void WindowsDesktop::set_taskbar_identity()
{
    // Groups the agent's windows under its own taskbar button.
    SetCurrentProcessExplicitAppUserModelID(L"ferrowan.timetracking.desktop.v1");
}

bool WindowsDesktop::enter_background_thread()
{
    return SUCCEEDED(CoInitialize(nullptr));
}

void WindowsDesktop::leave_background_thread()
{
    CoUninitialize();
}

void WindowsDesktop::end_process(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

std::unique_ptr<ProcessEndWatcher> WindowsDesktop::watch_process_end()
{
    // The end of the logon session arrives as WM_ENDSESSION at the main window
    // (and as Qt's own about-to-quit); there are no signals to watch.
    return std::make_unique<ProcessEndWatcher>();
}

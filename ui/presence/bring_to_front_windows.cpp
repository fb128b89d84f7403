#include "ui/presence/bring_to_front.h"

#include <QWidget>
#include <windows.h>

void bring_window_to_front(QWidget* window)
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

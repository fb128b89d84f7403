#include "ui/presence/bring_to_front.h"

#include <QWidget>

void bring_window_to_front(QWidget* window)
{
    if (!window) {
        return;
    }
    // On X11, activateWindow() sends the EWMH _NET_ACTIVE_WINDOW request that
    // window managers honour; there is no separate native step.
    window->show();
    window->showNormal();
    window->raise();
    window->activateWindow();
}

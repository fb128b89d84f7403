#include "ui/presence/session_lock_watcher.h"

#include <QWidget>

SessionLockWatcher::SessionLockWatcher(QWidget* window) : QObject(window), window_(window) {}

void SessionLockWatcher::report(bool now_locked)
{
    if (now_locked == locked_) {
        return;
    }
    locked_ = now_locked;
    if (now_locked) {
        emit locked();
    } else {
        emit unlocked();
    }
}

void SessionLockWatcher::_on_screensaver_active_changed(bool active)
{
    report(active);
}

void SessionLockWatcher::_on_logind_lock()
{
    report(true);
}

void SessionLockWatcher::_on_logind_unlock()
{
    report(false);
}

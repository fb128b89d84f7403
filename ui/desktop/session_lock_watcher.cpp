#include "ui/desktop/session_lock_watcher.h"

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

#pragma once

#include "ui/desktop/session_lock_watcher.h"

// Session locks on Linux, from D-Bus: the screensaver ActiveChanged signals
// (freedesktop and GNOME) on the session bus and logind's Lock/Unlock of this
// session on the system bus.
class LinuxSessionLockWatcher final : public SessionLockWatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinuxSessionLockWatcher)

public:
    explicit LinuxSessionLockWatcher(QObject* parent) : SessionLockWatcher(parent) {}

    bool start(QString* error) override;
    // X11 events carry no session changes; they arrive over D-Bus instead.
    void handle_native_event(const QByteArray&, void*) override {}

private slots:
    void _on_screensaver_active_changed(bool active) { report(active); }
    void _on_logind_lock() { report(true); }
    void _on_logind_unlock() { report(false); }
};

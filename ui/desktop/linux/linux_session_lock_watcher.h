#pragma once

#include "ui/desktop/session_lock_watcher.h"

class QDBusMessage;

// Session locks on Linux, from D-Bus: the screensaver ActiveChanged signals
// (freedesktop and GNOME) on the session bus and logind's Lock/Unlock of this
// session on the system bus. Any client of a bus may send a signal with any
// path and interface, so each is honoured only when its sender is the current
// owner of the service the interface belongs to.
class LinuxSessionLockWatcher final : public SessionLockWatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinuxSessionLockWatcher)

public:
    explicit LinuxSessionLockWatcher(QObject* parent) : SessionLockWatcher(parent) {}

    bool start(QString* error) override;
    // X11 events carry no session changes; they arrive over D-Bus instead.
    void handle_native_event(const QByteArray&, void*) override {}

private slots:
    void _on_screensaver_active_changed(bool active, const QDBusMessage& message);
    void _on_logind_lock(const QDBusMessage& message);
    void _on_logind_unlock(const QDBusMessage& message);
};

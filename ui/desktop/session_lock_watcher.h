#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// Tells when the user's session is locked and unlocked; one subclass per
// system, handed out by DesktopServices::watch_session_lock().
// Windows: WM_WTSSESSION_CHANGE for the window, registered with
// WTSRegisterSessionNotification and fed in through handle_native_event().
// Linux: the D-Bus screensaver ActiveChanged signals (freedesktop and GNOME)
// on the session bus and logind's Lock/Unlock of this session on the system
// bus; repeats of the same state (desktops send several) are reported once.
class SessionLockWatcher : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionLockWatcher)

public:
    // Subscribes to the notifications; false with `error` set when that
    // cannot be done now (locks then go unnoticed, unless `error` says that
    // the watcher tries again).
    virtual bool start(QString* error) = 0;

    // The window's native-event hook hands every message here; never consumes it.
    virtual void handle_native_event(const QByteArray& event_type, void* message) = 0;

signals:
    void locked();
    void unlocked();

protected:
    explicit SessionLockWatcher(QObject* parent) : QObject(parent) {}

    // Emits locked/unlocked when `now_locked` differs from the last state.
    void report(bool now_locked);

private:
    bool locked_ = false;
};

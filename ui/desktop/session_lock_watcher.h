#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QWidget;

// Tells when the user's session is locked and unlocked.
// Windows: WM_WTSSESSION_CHANGE for the window, registered with
// WTSRegisterSessionNotification and fed in through handle_native_event().
// Linux: the D-Bus screensaver ActiveChanged signals (freedesktop and GNOME)
// on the session bus and logind's Lock/Unlock of this session on the system
// bus; repeats of the same state (desktops send several) are reported once.
class SessionLockWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionLockWatcher)

public:
    // A child of `window`, whose native handle receives the Windows messages.
    explicit SessionLockWatcher(QWidget* window);

    // Subscribes to the notifications; false with `error` set when that
    // cannot be done (locks then go unnoticed).
    bool start(QString* error);

    // The window's native-event hook hands every message here; never consumes it.
    void handle_native_event(const QByteArray& event_type, void* message);

signals:
    void locked();
    void unlocked();

private slots:
    void _on_screensaver_active_changed(bool active);
    void _on_logind_lock();
    void _on_logind_unlock();

private:
    // Emits locked/unlocked when `now_locked` differs from the last state.
    void report(bool now_locked);

    QWidget* window_;
    bool locked_ = false;
};

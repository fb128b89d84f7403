#pragma once

#include "ui/desktop/session_lock_watcher.h"

class QWidget;

// Session locks on Windows: WM_WTSSESSION_CHANGE for the window, registered
// with WTSRegisterSessionNotification and fed in through handle_native_event().
// A registration that fails is tried again every 5 s until it succeeds.
class WindowsSessionLockWatcher final : public SessionLockWatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowsSessionLockWatcher)

public:
    // A child of `window`, whose native handle receives the messages.
    explicit WindowsSessionLockWatcher(QWidget* window);

    bool start(QString* error) override;
    void handle_native_event(const QByteArray& event_type, void* message) override;

private:
    QWidget* window_;
};

#pragma once

#include <QObject>

// Turns a request from outside to end the process into an orderly quit, so
// that a running session is stopped (on the server when it can be reached)
// as for any other quit; handed out by DesktopServices::watch_process_end().
// On Linux (LinuxProcessEndWatcher): SIGTERM (the desktop's logout and
// shutdown), SIGINT and SIGHUP; end_requested is emitted on the thread that
// made the watcher. This class itself watches nothing: on Windows the end of
// the logon session reaches the main window as WM_ENDSESSION instead.
class ProcessEndWatcher : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProcessEndWatcher)

public:
    explicit ProcessEndWatcher(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void end_requested(int signal_number);
};

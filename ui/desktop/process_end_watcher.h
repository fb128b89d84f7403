#pragma once

#include <QObject>

class QSocketNotifier;

// Turns a request from outside to end the process into an orderly quit, so
// that a running session is stopped (on the server when it can be reached)
// as for any other quit. On Linux: SIGTERM (the desktop's logout and
// shutdown), SIGINT and SIGHUP. The signal handler only writes to a pipe;
// end_requested is emitted later on the thread that made the watcher. On
// Windows the end of the logon session reaches the main window as
// WM_ENDSESSION instead, and this watcher does nothing.
class ProcessEndWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProcessEndWatcher)

public:
    explicit ProcessEndWatcher(QObject* parent = nullptr);
    // Puts the default handlers back.
    ~ProcessEndWatcher() override;

signals:
    void end_requested(int signal_number);

private:
    void read_signal();

    QSocketNotifier* notifier_ = nullptr;
};

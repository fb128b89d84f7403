#pragma once

#include "ui/desktop/process_end_watcher.h"

class QSocketNotifier;

// SIGTERM (the desktop's logout and shutdown), SIGINT and SIGHUP as an
// orderly quit. The signal handler only writes to a pipe; end_requested is
// emitted later on the thread that made the watcher.
class LinuxProcessEndWatcher final : public ProcessEndWatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinuxProcessEndWatcher)

public:
    explicit LinuxProcessEndWatcher(QObject* parent = nullptr);
    // Puts the default handlers back.
    ~LinuxProcessEndWatcher() override;

private:
    void read_signal();

    QSocketNotifier* notifier_ = nullptr;
};

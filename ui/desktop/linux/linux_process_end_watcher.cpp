#include "ui/desktop/linux/linux_process_end_watcher.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <QSocketNotifier>
#include <unistd.h>

namespace {

constexpr std::array watched_signals{SIGTERM, SIGINT, SIGHUP};

// The self-pipe: written by the handler, read on the UI thread.
int pipe_fds[2] = {-1, -1};

extern "C" void note_signal(int signal_number)
{
    const int saved_errno = errno;
    const auto byte = static_cast<unsigned char>(signal_number);
    // Nothing else is safe here; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(pipe_fds[1], &byte, 1);
    errno = saved_errno;
}

} // namespace

LinuxProcessEndWatcher::LinuxProcessEndWatcher(QObject* parent) : ProcessEndWatcher(parent)
{
    if (pipe_fds[0] < 0 && ::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_fds[0] = pipe_fds[1] = -1;
        return; // the process then ends on these signals as it would without us
    }
    notifier_ = new QSocketNotifier(pipe_fds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LinuxProcessEndWatcher::read_signal);

    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal_number : watched_signals) {
        sigaction(signal_number, &action, nullptr);
    }
}

LinuxProcessEndWatcher::~LinuxProcessEndWatcher()
{
    if (!notifier_) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : watched_signals) {
        sigaction(signal_number, &action, nullptr);
    }
}

void LinuxProcessEndWatcher::read_signal()
{
    unsigned char byte = 0;
    while (::read(pipe_fds[0], &byte, 1) == 1) {
        emit end_requested(byte);
    }
}

#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A program started by a test, with its standard output on a pipe.
class ChildProcess final {
public:
    // Starts `argv`; `unset` names environment variables removed for the child,
    // `set` holds "NAME=value" entries added or replaced.
    explicit ChildProcess(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset = {},
                          const std::vector<std::string>& set = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output without the newline; empty at end of output.
    std::string read_line();

    // Everything it writes until it ends.
    std::string read_all();

    void send_signal(int signal);

    // Waits for the end; the exit status as waitpid gives it.
    int wait();

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_fd_ = -1;
    std::string buffer_;
    bool waited_ = false;
    int status_ = 0;
};

// Path of the probe helper program built beside the tests.
std::string probe_child_path();

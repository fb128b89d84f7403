#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& unset,
                           const std::vector<std::string>& set)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        for (const auto& name : unset) {
            ::unsetenv(name.c_str());
        }
        for (const auto& entry : set) {
            const auto equals = entry.find('=');
            ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
        std::vector<char*> args;
        for (const auto& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    out_fd_ = fds[0];
}

ChildProcess::~ChildProcess()
{
    if (!waited_) {
        ::kill(pid_, SIGKILL);
        wait();
    }
    if (out_fd_ >= 0) {
        ::close(out_fd_);
    }
}

std::string ChildProcess::read_line()
{
    for (;;) {
        const auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        char chunk[512];
        const ssize_t got = ::read(out_fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::exchange(buffer_, std::string());
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::string ChildProcess::read_all()
{
    std::string all = std::exchange(buffer_, std::string());
    char chunk[512];
    for (;;) {
        const ssize_t got = ::read(out_fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return all;
        }
        all.append(chunk, static_cast<std::size_t>(got));
    }
}

void ChildProcess::send_signal(int signal)
{
    ::kill(pid_, signal);
}

int ChildProcess::wait()
{
    if (!waited_) {
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
    }
    return status_;
}

std::string probe_child_path()
{
    return PLATFORM_PROBE_CHILD;
}

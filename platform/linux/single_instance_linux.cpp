// Machine-wide single instance on Linux: a Unix socket bound to an abstract
// name. The kernel frees the name when the last descriptor closes, so a
// crashed or killed agent never leaves a stale lock behind.
#include "platform/platform_probes.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SingleInstanceGuard::SingleInstanceGuard(const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Abstract names start with a NUL byte and may hold any bytes after it.
    if (name.empty() || name.size() > sizeof(address.sun_path) - 1) {
        return;
    }
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());

    // Close-on-exec: a program the agent starts must not inherit the guard.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        state_ = State::Acquired;
        handle_ = fd;
        return;
    }
    state_ = errno == EADDRINUSE ? State::AlreadyRunning : State::Unavailable;
    ::close(fd);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

#include "platform/linux/x_input_events.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <X11/extensions/XInput2.h>

XInputEvents::XInputEvents() : wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

XInputEvents::~XInputEvents()
{
    if (wake_fd_ >= 0) {
        close(wake_fd_);
    }
}

bool XInputEvents::available()
{
    Display* dpy = connection_.display();
    if (!dpy) {
        selected_on_ = nullptr;
        return false;
    }
    if (dpy == selected_on_ && connection_.generation() == selected_generation_) {
        return true;
    }
    selected_on_ = nullptr;
    int event = 0;
    int error = 0;
    if (!XQueryExtension(dpy, "XInputExtension", &xi_opcode_, &event, &error)) {
        return false;
    }
    int major = 2;
    int minor = 1; // raw events also while another client holds a grab
    if (XIQueryVersion(dpy, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) {
        return false;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    for (const int type :
         {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_RawButtonRelease, XI_RawMotion}) {
        XISetMask(bits, type);
    }
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(dpy, connection_.root(), &mask, 1);
    XSync(dpy, False);
    selected_on_ = dpy;
    selected_generation_ = connection_.generation();
    input_ = true; // what happened while we did not listen is unknown
    return true;
}

void XInputEvents::pump()
{
    Display* dpy = selected_on_;
    // XPending reads what the socket holds without blocking.
    while (XPending(dpy) > 0) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == GenericEvent && event.xcookie.extension == xi_opcode_) {
            input_ = true; // only raw input events are selected
        }
    }
}

bool XInputEvents::take_input()
{
    if (!available()) {
        return true;
    }
    pump();
    const bool happened = input_;
    input_ = false;
    return happened;
}

bool XInputEvents::wait()
{
    while (available()) {
        pump();
        if (input_) {
            return true;
        }
        pollfd fds[2] = {{ConnectionNumber(selected_on_), POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            return false;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = read(wake_fd_, &count, sizeof count);
            return false;
        }
        // Readable or hung up: the next pump reads it, or the connection is
        // found lost and reopened by available().
    }
    return false;
}

void XInputEvents::interrupt()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(wake_fd_, &one, sizeof one);
}

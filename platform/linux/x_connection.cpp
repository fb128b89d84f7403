#include "platform/linux/x_connection.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace {

// Displays opened by the probes; X errors on them are expected (a window can
// vanish between two requests) and are answered by each call's own result.
std::mutex our_displays_mutex;
std::set<Display*> our_displays;
XErrorHandler previous_error_handler = nullptr;
XIOErrorHandler previous_io_error_handler = nullptr;

bool is_ours(Display* dpy)
{
    std::lock_guard lock(our_displays_mutex);
    return our_displays.count(dpy) != 0;
}

int ignore_our_errors(Display* dpy, XErrorEvent* event)
{
    if (is_ours(dpy)) {
        return 0;
    }
    // Someone else's display: keep whatever behaviour they had before us.
    return previous_error_handler ? previous_error_handler(dpy, event) : 0;
}

int survive_our_io_errors(Display* dpy)
{
    if (is_ours(dpy)) {
        return 0; // Xlib then calls the display's exit handler, mark_lost
    }
    if (previous_io_error_handler) {
        return previous_io_error_handler(dpy);
    }
    // Xlib's own default for a display that is not ours: report and exit.
    std::fprintf(stderr, "X connection to %s broken.\n", DisplayString(dpy));
    std::exit(1);
}

// Xlib's default handlers end the process on any protocol error and on a
// lost connection; the probes must outlive both.
void install_error_handlers_once()
{
    static std::once_flag once;
    std::call_once(once, [] {
        previous_error_handler = XSetErrorHandler(ignore_our_errors);
        previous_io_error_handler = XSetIOErrorHandler(survive_our_io_errors);
    });
}

void mark_lost(Display*, void* user_data)
{
    // Called instead of exit() when the server connection breaks.
    *static_cast<bool*>(user_data) = true;
}

std::string current_display_name()
{
    const char* name = std::getenv("DISPLAY");
    return name ? std::string(name) : std::string();
}

} // namespace

XConnection::~XConnection()
{
    close();
}

Display* XConnection::display()
{
    const std::string name = current_display_name();
    if (dpy_ && (lost_ || name != display_name_)) {
        close();
    }
    if (!dpy_ && !name.empty()) {
        install_error_handlers_once();
        dpy_ = XOpenDisplay(name.c_str());
        if (dpy_) {
            display_name_ = name;
            lost_ = false;
            ++generation_;
            {
                std::lock_guard lock(our_displays_mutex);
                our_displays.insert(dpy_);
            }
            XSetIOErrorExitHandler(dpy_, mark_lost, &lost_);
        }
    }
    return dpy_;
}

Atom XConnection::atom(const char* name)
{
    const auto found = atoms_.find(name);
    if (found != atoms_.end()) {
        return found->second;
    }
    const Atom value = XInternAtom(dpy_, name, True);
    if (value != None) {
        atoms_.emplace(name, value);
    }
    return value;
}

void XConnection::close()
{
    if (!dpy_) {
        return;
    }
    // Still registered while closing: closing a lost connection reports the
    // dead socket once more, and that must not end the process either.
    XCloseDisplay(dpy_);
    {
        std::lock_guard lock(our_displays_mutex);
        our_displays.erase(dpy_);
    }
    dpy_ = nullptr;
    atoms_.clear();
}

XConnection& thread_x_connection()
{
    thread_local XConnection connection;
    return connection;
}

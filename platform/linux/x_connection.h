#pragma once

#include <string>
#include <unordered_map>
#include <X11/Xlib.h>

// One Xlib connection, used only by the thread that owns it. It opens on first
// use, reopens after the server went away or DISPLAY changed, and neither X
// protocol errors nor a lost connection end the process.
class XConnection final {
public:
    XConnection() = default;
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // The open display, or nullptr when no X server can be reached.
    Display* display();

    // The atom of `name` (cached); None when the server does not know it.
    Atom atom(const char* name);

    // Counts the openings: a caller that set something up on the display
    // (an event selection) sees from a changed value that it must do so again.
    unsigned generation() const { return generation_; }

    // The root window of the default screen; call only after display() succeeded.
    Window root() const { return DefaultRootWindow(dpy_); }

private:
    void close();

    Display* dpy_ = nullptr;
    std::string display_name_;
    unsigned generation_ = 0;
    bool lost_ = false; // set by the I/O error handler when the server went away
    std::unordered_map<std::string, Atom> atoms_;
};

// The connection of the calling thread, for the probes that run on the UI thread.
XConnection& thread_x_connection();

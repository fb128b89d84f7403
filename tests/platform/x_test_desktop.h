#pragma once

#include "child_process.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <X11/Xlib.h>

// What a test window carries; absent members are not set at all.
struct TestWindowSpec {
    std::optional<std::string> net_wm_name; // UTF-8, _NET_WM_NAME
    std::optional<std::string> wm_name;     // Latin-1, WM_NAME of type STRING
    std::optional<unsigned long> pid;       // _NET_WM_PID
    bool mapped = true;
};

// The test's own connection to the display the probes read (DISPLAY), with
// the few requests the tests need to build a desktop.
class XTestDesktop final {
public:
    XTestDesktop();
    ~XTestDesktop();
    XTestDesktop(const XTestDesktop&) = delete;
    XTestDesktop& operator=(const XTestDesktop&) = delete;

    Display* display() const { return dpy_; }
    Window root() const { return DefaultRootWindow(dpy_); }
    Atom atom(const char* name) const;

    // A 200 × 150 top-level window; destroyed with the desktop.
    Window create_window(const TestWindowSpec& wanted);
    void destroy_window(Window window);
    void set_window_list(Window window, const char* property, const std::vector<Window>& items);
    void delete_property(Window window, const char* property);
    // The windows a property of type WINDOW names; empty when it is unset.
    std::vector<Window> window_list(Window window, const char* property) const;

    // Flushes and waits until the server has handled every request so far.
    void sync() const;

    // Polls `condition` (after a sync) until it holds or `limit` passes.
    bool wait_until(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    Display* dpy_ = nullptr;
    std::vector<Window> windows_;
};

// A real EWMH window manager (openbox) for the lifetime of the object.
class TestWindowManager final {
public:
    explicit TestWindowManager(const XTestDesktop& desktop);
    ~TestWindowManager();
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    bool ready() const { return ready_; }

private:
    std::unique_ptr<ChildProcess> process_;
    bool ready_ = false;
};

// File name of this test program's executable, as the probes report it.
std::string own_executable_name();

// A process id that no process can have (above the kernel's pid limit).
unsigned long impossible_pid();

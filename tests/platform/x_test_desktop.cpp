#include "x_test_desktop.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

XTestDesktop::XTestDesktop()
{
    // An X server resets itself when its last client leaves and refuses
    // connections for a moment meanwhile; one connection held for the whole
    // test program keeps the server from resetting between two tests.
    static Display* const keep_alive = XOpenDisplay(nullptr);
    (void)keep_alive;
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) {
        throw std::runtime_error(
            "the platform tests need an X display (run under scripts/headless)");
    }
}

XTestDesktop::~XTestDesktop()
{
    for (const Window window : windows_) {
        XDestroyWindow(dpy_, window);
    }
    XSync(dpy_, False);
    XCloseDisplay(dpy_);
}

Atom XTestDesktop::atom(const char* name) const
{
    return XInternAtom(dpy_, name, False);
}

Window XTestDesktop::create_window(const TestWindowSpec& wanted)
{
    const Window window = XCreateSimpleWindow(dpy_, root(), 10, 10, 200, 150, 0, 0, 0);
    windows_.push_back(window);
    if (wanted.net_wm_name) {
        XChangeProperty(dpy_, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(wanted.net_wm_name->data()),
                        static_cast<int>(wanted.net_wm_name->size()));
    }
    if (wanted.wm_name) {
        XChangeProperty(dpy_, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(wanted.wm_name->data()),
                        static_cast<int>(wanted.wm_name->size()));
    }
    if (wanted.pid) {
        const long pid = static_cast<long>(*wanted.pid);
        XChangeProperty(dpy_, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    if (wanted.mapped) {
        XMapWindow(dpy_, window);
    }
    sync();
    return window;
}

void XTestDesktop::destroy_window(Window window)
{
    XDestroyWindow(dpy_, window);
    std::erase(windows_, window);
    sync();
}

void XTestDesktop::set_window_list(Window window, const char* property,
                                   const std::vector<Window>& items)
{
    std::vector<long> values(items.begin(), items.end());
    XChangeProperty(dpy_, window, atom(property), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    sync();
}

void XTestDesktop::delete_property(Window window, const char* property)
{
    XDeleteProperty(dpy_, window, atom(property));
    sync();
}

void XTestDesktop::sync() const
{
    XSync(dpy_, False);
}

bool XTestDesktop::wait_until(const std::function<bool()>& condition,
                              std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        sync();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<Window> XTestDesktop::window_list(Window window, const char* property) const
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(dpy_, window, atom(property), 0, 4096, False, XA_WINDOW, &type, &format,
                           &items, &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        windows.assign(values, values + items);
    }
    if (data) {
        XFree(data);
    }
    return windows;
}

TestWindowManager::TestWindowManager(const XTestDesktop& desktop)
{
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"});
    const bool published = desktop.wait_until([&] {
        const auto check = desktop.window_list(desktop.root(), "_NET_SUPPORTING_WM_CHECK");
        return check.size() == 1 &&
               desktop.window_list(check[0], "_NET_SUPPORTING_WM_CHECK") == check;
    });
    // openbox publishes its check window before it starts redirecting maps; a
    // window mapped in between would stay unmanaged. Ready means: a freshly
    // mapped probe window gets managed.
    Display* dpy = desktop.display();
    for (int attempt = 0; published && !ready_ && attempt < 50; ++attempt) {
        const Window probe = XCreateSimpleWindow(dpy, desktop.root(), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(dpy, probe);
        const auto managed = [&] {
            const auto clients = desktop.window_list(desktop.root(), "_NET_CLIENT_LIST");
            return std::find(clients.begin(), clients.end(), probe) != clients.end();
        };
        ready_ = desktop.wait_until(managed, std::chrono::milliseconds(200));
        XDestroyWindow(dpy, probe);
        desktop.wait_until([&] { return !managed(); });
    }
}

TestWindowManager::~TestWindowManager()
{
    process_->send_signal(SIGTERM);
    process_->wait(); // openbox can take a moment; the next test needs it gone
}

std::string own_executable_name()
{
    return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

unsigned long impossible_pid()
{
    unsigned long limit = 4'194'304;
    std::ifstream("/proc/sys/kernel/pid_max") >> limit;
    return limit + 1;
}

#include "ui/desktop/linux/linux_desktop.h"

#include "ui/desktop/linux/linux_process_end_watcher.h"
#include "ui/desktop/linux/linux_session_lock_watcher.h"

#include <cstdlib>
#include <malloc.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>
#include <QWidget>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <utility>

std::unique_ptr<DesktopServices> make_desktop_services(DisplaySession session)
{
    return std::make_unique<LinuxDesktop>(session);
}

WaylandProbes& LinuxDesktop::wayland()
{
    if (!wayland_) {
        wayland_ = std::make_unique<WaylandProbes>();
    }
    return *wayland_;
}

double LinuxDesktop::idle_seconds()
{
    return wayland_session() ? wayland().idle_seconds() : PlatformUtils::get_idle_seconds();
}

bool LinuxDesktop::idle_unavailable()
{
    return wayland_session() && wayland().idle_unavailable();
}

WindowDescription LinuxDesktop::active_window()
{
    // On Wayland there is no documented way for an ordinary client to learn
    // the focused window or the window list.
    return wayland_session() ? WindowDescription{"Unknown", "Unknown"} : get_active_window_info();
}

std::optional<std::vector<WindowDescription>> LinuxDesktop::open_windows()
{
    if (wayland_session()) {
        return std::nullopt;
    }
    return get_all_open_windows();
}

bool LinuxDesktop::set_startup(bool enable)
{
    return set_windows_startup(enable);
}

std::function<QImage()> LinuxDesktop::screen_grab()
{
    if (!wayland_session()) {
        return {};
    }
    return [this] { return wayland().grab_screen(); };
}

bool LinuxDesktop::grab_screen_later(QObject* context, std::function<void(QImage, QString)> done)
{
    if (!wayland_session()) {
        return false;
    }
    wayland().grab_screen_later(context, std::move(done));
    return true;
}

bool LinuxDesktop::screenshots_refused()
{
    return wayland_session() && wayland().screenshots_refused();
}

QString LinuxDesktop::live_probes()
{
    if (wayland_session()) {
        return wayland().live_probes();
    }
    return QCoreApplication::translate("LinuxDesktop",
                                       "X11 desktop: idle time, keyboard and mouse activity, "
                                       "active window, open windows and screenshots from the X "
                                       "server.");
}

SessionLockWatcher* LinuxDesktop::watch_session_lock(QWidget* window)
{
    return new LinuxSessionLockWatcher(window);
}

void LinuxDesktop::bring_window_to_front(QWidget* window)
{
    if (!window) {
        return;
    }
    // On X11, activateWindow() sends the EWMH _NET_ACTIVE_WINDOW request that
    // window managers honour; there is no separate native step.
    window->show();
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void LinuxDesktop::choose_window_system()
{
    // Qt would pick its Wayland plugin on some desktops; the agent's window
    // needs X11 (XWayland) for raising and the probes, when it is there.
    if (detect_display_session() == DisplaySession::Wayland &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    }
}

void LinuxDesktop::reduce_memory_footprint()
{
    // Every thread that allocates would get an arena of its own, and each
    // keeps its freed pages. The agent's threads are idle nearly always, so
    // sharing the main arena costs no measurable waiting. A value the user
    // set for glibc is kept.
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX")) {
        mallopt(M_ARENA_MAX, 1);
    }
}

void LinuxDesktop::keep_memory_private()
{
    // The password and the session key are in this process's memory; a core
    // file (prlimit --core=unlimited, a crash handler) would hold them.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

void LinuxDesktop::keep_new_files_private()
{
    umask(S_IRWXG | S_IRWXO);
}

void LinuxDesktop::end_process(int code)
{
    std::exit(code);
}

std::unique_ptr<ProcessEndWatcher> LinuxDesktop::watch_process_end()
{
    return std::make_unique<LinuxProcessEndWatcher>();
}

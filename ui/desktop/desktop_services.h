#pragma once

#include "platform/display_session.h"
#include "platform/platform_probes.h"

#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class ProcessEndWatcher;
class QObject;
class QWidget;
class SessionLockWatcher;

// The operating system as the agent's Qt side sees it: the probes the main
// window reads on the UI thread, the few window services that differ per
// system, and the start-up steps that do. One subclass per system
// (ui/desktop/linux, ui/desktop/windows), chosen by CMake; on Linux the
// session (X11 or Wayland) is chosen at run time inside it. Every call is
// total: failures give the neutral value named here and never throw, except
// where a throw is the documented answer.
class DesktopServices {
public:
    DesktopServices() = default;
    virtual ~DesktopServices() = default;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // --- Probes, read on the UI thread.

    // Seconds since the last input anywhere on the desktop.
    virtual double idle_seconds() = 0;
    // True after a reading the desktop did not answer (Wayland without an
    // idle service): the idle time is then the probe's failure value.
    virtual bool idle_unavailable() = 0;
    virtual WindowDescription active_window() = 0;
    // Absent where the desktop does not show other windows (Wayland).
    virtual std::optional<std::vector<WindowDescription>> open_windows() = 0;
    // Registers (or removes) the agent to start at logon; true on success.
    virtual bool set_startup(bool enable) = 0;
    // True where the key and pointer state of every application can be read
    // (Windows, X11). Without it the activity test is the desktop's idle
    // time alone and no keyboard or mouse counts are taken.
    virtual bool global_input() const = 0;
    // The desktop's own way to take the screen as an image (throws
    // std::runtime_error on failure), called on the capture thread; empty:
    // the screen grabber's own grab.
    virtual std::function<QImage()> screen_grab() = 0;
    // The desktop's own way to take the screen where its answer comes late
    // (the Wayland portal): starts a request and returns at once; `done` runs
    // later on `context`'s thread with the image, or with a null image and
    // what went wrong (also once the request timed out), and never when
    // `context` is gone. False, with nothing started, where the desktop has
    // no such way: screen_grab() then serves.
    virtual bool grab_screen_later(QObject* context, std::function<void(QImage, QString)> done);
    // True once the desktop has refused screenshots (Wayland portal).
    virtual bool screenshots_refused() = 0;
    // True when the foreground window asks not to be captured (Windows: its
    // display affinity is WDA_MONITOR or WDA_EXCLUDEFROMCAPTURE). False where
    // the desktop cannot tell.
    virtual bool foreground_window_protected() = 0;
    // One plain sentence naming the probes live on this desktop.
    virtual QString live_probes() = 0;

    // active_window() as a function, for the screen grabber's metadata.
    std::function<WindowDescription()> window_probe();

    // --- Window services.

    // A watcher of session lock and unlock for `window`, made its child; it
    // watches once started.
    virtual SessionLockWatcher* watch_session_lock(QWidget* window) = 0;
    // Whether a native window message says that the user's logon session is
    // ending (WM_QUERYENDSESSION, or WM_ENDSESSION with wParam TRUE, on
    // Windows). The process may be ended right after the message is answered.
    // Never true elsewhere: there the end of the session arrives through Qt's
    // session management or as a signal (see watch_process_end).
    virtual bool is_session_end_message(const QByteArray& event_type, void* message) = 0;
    // Brings a top-level window in front of other applications: restored if
    // minimised, shown, raised and activated. On Windows it first asks the
    // system directly (ShowWindow restore, SetForegroundWindow; errors ignored).
    virtual void bring_window_to_front(QWidget* window) = 0;

    // --- Start-up steps. Every failure is ignored.

    // Before the application object exists: on a Wayland session with
    // XWayland the window runs through XWayland, where the window handling
    // works; a QT_QPA_PLATFORM set by the user is kept. Nothing elsewhere.
    virtual void choose_window_system() = 0;
    // Before any thread starts: keeps the heap's resident memory small
    // (Linux: one malloc arena shared by all threads). Nothing elsewhere.
    virtual void reduce_memory_footprint() = 0;
    // Sets the process's taskbar identity (Windows AppUserModelID); nothing elsewhere.
    virtual void set_taskbar_identity() = 0;
    // Prepares the calling background thread for the platform's component
    // libraries (COM on Windows). True when leave_background_thread() must
    // undo it. Safe to call from any thread.
    virtual bool enter_background_thread() = 0;
    virtual void leave_background_thread() = 0;
    // First of all, before any secret is in memory: the process's memory is
    // kept out of crash dumps and away from other processes of the same
    // user. Linux: not dumpable (no core file; no ptrace attach or
    // /proc/PID/mem read by the same user; /proc/PID files then belong to
    // root). Windows: Windows Error Reporting leaves the heap out of its
    // reports.
    virtual void keep_memory_private() = 0;
    // Files the process creates from now on are its owner's only (umask 077
    // on Linux). On Windows the data folder under LOCALAPPDATA is per-user already.
    virtual void keep_new_files_private() = 0;
    // Ends the process with `code` once the agent has shut down (the quit
    // handler has run, the window and the store are gone). On Windows the C++
    // runtime's static destructors are skipped: with the mingw-w64 runtime the
    // process was seen to hang in one of them (pthread_key_delete, under
    // Wine); everything the agent keeps is written by then. Elsewhere the
    // normal exit.
    [[noreturn]] virtual void end_process(int code) = 0;
    // A watcher that turns a request from outside to end the process into an
    // orderly quit (see ProcessEndWatcher); on Windows one that never fires.
    virtual std::unique_ptr<ProcessEndWatcher> watch_process_end() = 0;
};

// The real services of this system for `session`; on Windows the session
// changes nothing. Made without touching the desktop, so it may be called
// before the application object exists.
std::unique_ptr<DesktopServices> make_desktop_services(DisplaySession session);

// The process-wide services: the installed ones, else the real ones for the
// session this process found at start-up (made on first use).
DesktopServices& desktop();

// Makes `services` (not owned; null: the real ones again) what desktop()
// answers from now on, and returns what was installed before. For tests.
DesktopServices* install_desktop(DesktopServices* services);

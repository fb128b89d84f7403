#pragma once

#include "platform/display_session.h"
#include "platform/platform_probes.h"

#include <functional>
#include <optional>
#include <QImage>
#include <QString>
#include <vector>

// The operating-system facts the main window reads on the UI thread, behind
// one seam: production uses the probes of the session found at start-up,
// tests assign their own.
struct DesktopProbes {
    std::function<double()> idle_seconds = [] { return PlatformUtils::get_idle_seconds(); };
    std::function<WindowDescription()> active_window = [] { return get_active_window_info(); };
    // Absent where the desktop does not show other windows (Wayland).
    std::function<std::optional<std::vector<WindowDescription>>()> open_windows = [] {
        return get_all_open_windows();
    };
    std::function<bool(bool enable)> set_startup = [](bool enable) {
        return set_windows_startup(enable);
    };

    // True where the key and pointer state of every application can be read
    // (Windows, X11). Without it the activity test is the desktop's idle
    // time alone and no keyboard or mouse counts are taken.
    bool global_input = true;
    // True after a reading the desktop did not answer (Wayland without an
    // idle service): the idle time is then the probe's failure value.
    std::function<bool()> idle_unavailable = [] { return false; };
    // The screen as an image; throws std::runtime_error on failure. Empty:
    // the screen grabber's own grab.
    std::function<QImage()> grab_screen;
    // True once the desktop has refused screenshots (Wayland portal).
    std::function<bool()> screenshots_refused = [] { return false; };
    // One plain sentence naming the probes live on this desktop.
    std::function<QString()> live_probes = [] {
        return QStringLiteral("Idle time, keyboard and mouse activity, windows and screenshots "
                              "come from the operating system.");
    };
};

// The probes for `session`; on Windows the session changes nothing.
DesktopProbes make_desktop_probes(DisplaySession session);

// The process-wide probes, chosen once by the session this process runs in;
// tests replace members before building a window.
DesktopProbes& desktop_probes();

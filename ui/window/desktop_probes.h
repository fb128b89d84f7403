#pragma once

#include "platform/platform_probes.h"

#include <functional>
#include <vector>

// The operating-system facts the main window reads on the UI thread, behind
// one seam: production uses the platform probes, tests assign their own.
struct DesktopProbes {
    std::function<double()> idle_seconds = [] { return PlatformUtils::get_idle_seconds(); };
    std::function<WindowDescription()> active_window = [] { return get_active_window_info(); };
    std::function<std::vector<WindowDescription>()> open_windows = [] {
        return get_all_open_windows();
    };
    std::function<bool(bool enable)> set_startup = [](bool enable) {
        return set_windows_startup(enable);
    };
};

// The process-wide probes; tests replace members before building a window.
DesktopProbes& desktop_probes();

#include "ui/desktop/desktop_services.h"

#include <atomic>

namespace {

// Read from background threads too (enter_background_thread).
std::atomic<DesktopServices*> installed{nullptr};

} // namespace

bool DesktopServices::grab_screen_later(QObject*, std::function<void(QImage, QString)>)
{
    return false; // the screen's own grab, or screen_grab(), answers at once
}

std::function<WindowDescription()> DesktopServices::window_probe()
{
    return [this] { return active_window(); };
}

DesktopServices& desktop()
{
    if (DesktopServices* services = installed.load()) {
        return *services;
    }
    static const std::unique_ptr<DesktopServices> real =
        make_desktop_services(detect_display_session());
    return *real;
}

DesktopServices* install_desktop(DesktopServices* services)
{
    return installed.exchange(services);
}

// The probes of a Linux session: X11 as the platform layer gives them, or,
// on Wayland, the desktop's own services where X11 sees only XWayland.
#include "ui/desktop/desktop_idle_monitor.h"
#include "ui/desktop/portal_screenshot.h"
#include "ui/window/desktop_probes.h"

#include <memory>
#include <stdexcept>

namespace {

struct WaylandState {
    DesktopIdleMonitor idle;
    bool screenshots_refused = false;
};

DesktopProbes wayland_probes()
{
    auto state = std::make_shared<WaylandState>();
    DesktopProbes probes;
    probes.global_input = false;
    probes.idle_seconds = [state] { return state->idle.get_idle_seconds(); };
    probes.idle_unavailable = [state] {
        return state->idle.service() == DesktopIdleMonitor::Service::None;
    };
    // No documented way for an ordinary client to learn the focused window
    // or the window list.
    probes.active_window = [] { return WindowDescription{"Unknown", "Unknown"}; };
    probes.open_windows = [] { return std::optional<std::vector<WindowDescription>>(); };
    probes.grab_screen = [state] {
        PortalScreenshot::Result shot = PortalScreenshot::take();
        if (shot.outcome == PortalScreenshot::Outcome::Taken) {
            state->screenshots_refused = false;
            return shot.image;
        }
        if (shot.outcome == PortalScreenshot::Outcome::Refused) {
            state->screenshots_refused = true;
        }
        throw std::runtime_error(shot.error.toStdString());
    };
    probes.screenshots_refused = [state] { return state->screenshots_refused; };
    probes.live_probes = [state]() -> QString {
        const DesktopIdleMonitor::Service service = state->idle.service();
        QString idle = QStringLiteral("no idle service has answered yet");
        if (service != DesktopIdleMonitor::Service::None) {
            idle = QStringLiteral("idle time from ") % DesktopIdleMonitor::service_name(service);
        }
        const QString shots = state->screenshots_refused
                                  ? QStringLiteral("screenshots not available")
                                  : QStringLiteral("screenshots through the desktop portal");
        return QStringLiteral("Wayland desktop: ") % idle % QStringLiteral("; ") % shots %
               QStringLiteral("; keyboard and mouse counts, active window and open windows not "
                              "available.");
    };
    return probes;
}

} // namespace

DesktopProbes make_desktop_probes(DisplaySession session)
{
    if (session == DisplaySession::Wayland) {
        return wayland_probes();
    }
    DesktopProbes probes;
    probes.live_probes = [] {
        return QStringLiteral("X11 desktop: idle time, keyboard and mouse activity, active "
                              "window, open windows and screenshots from the X server.");
    };
    return probes;
}

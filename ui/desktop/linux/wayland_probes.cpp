#include "ui/desktop/linux/wayland_probes.h"

#include "ui/desktop/linux/portal_screenshot.h"

#include <stdexcept>

QImage WaylandProbes::grab_screen()
{
    PortalScreenshot::Result shot = PortalScreenshot::take();
    if (shot.outcome == PortalScreenshot::Outcome::Taken) {
        screenshots_refused_ = false;
        return shot.image;
    }
    if (shot.outcome == PortalScreenshot::Outcome::Refused) {
        screenshots_refused_ = true;
    }
    throw std::runtime_error(shot.error.toStdString());
}

QString WaylandProbes::live_probes() const
{
    const DesktopIdleMonitor::Service service = idle_.service();
    QString idle = QStringLiteral("no idle service has answered yet, so idle stops are off");
    if (service != DesktopIdleMonitor::Service::None) {
        idle = QStringLiteral("idle time from ") % DesktopIdleMonitor::service_name(service);
    }
    const QString shots = screenshots_refused_
                              ? QStringLiteral("screenshots not available")
                              : QStringLiteral("screenshots through the desktop portal");
    return QStringLiteral("Wayland desktop: ") % idle % QStringLiteral("; ") % shots %
           QStringLiteral("; keyboard and mouse counts, active window and open windows not "
                          "available.");
}

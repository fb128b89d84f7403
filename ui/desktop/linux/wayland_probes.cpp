#include "ui/desktop/linux/wayland_probes.h"

#include "ui/desktop/linux/portal_screenshot.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {

// Whether the desktop refuses screenshots, as far as this answer tells.
void note_refusal(const PortalScreenshot::Result& shot, bool& refused)
{
    if (shot.outcome == PortalScreenshot::Outcome::Taken) {
        refused = false;
    } else if (shot.outcome == PortalScreenshot::Outcome::Refused) {
        refused = true;
    }
}

} // namespace

QImage WaylandProbes::grab_screen()
{
    PortalScreenshot::Result shot = PortalScreenshot::take();
    note_refusal(shot, screenshots_refused_);
    if (shot.outcome == PortalScreenshot::Outcome::Taken) {
        return shot.image;
    }
    throw std::runtime_error(shot.error.toStdString());
}

void WaylandProbes::grab_screen_later(QObject* context, std::function<void(QImage, QString)> done)
{
    PortalScreenshot::request(context,
                              [this, done = std::move(done)](PortalScreenshot::Result shot) {
                                  note_refusal(shot, screenshots_refused_);
                                  done(std::move(shot.image), shot.error);
                              });
}

QString WaylandProbes::live_probes() const
{
    const DesktopIdleMonitor::Service service = idle_.service();
    QString idle = QCoreApplication::translate(
        "WaylandProbes", "no idle service has answered yet, so idle stops are off");
    if (service != DesktopIdleMonitor::Service::None) {
        idle = QCoreApplication::translate("WaylandProbes", "idle time from %1")
                   .arg(DesktopIdleMonitor::service_name(service));
    }
    const QString shots =
        screenshots_refused_
            ? QCoreApplication::translate("WaylandProbes", "screenshots not available")
            : QCoreApplication::translate("WaylandProbes",
                                          "screenshots through the desktop portal");
    return QCoreApplication::translate(
               "WaylandProbes",
               "Wayland desktop: %1; %2; keyboard and mouse counts, active window and open "
               "windows not available.")
        .arg(idle, shots);
}

#pragma once

#include "ui/desktop/linux/desktop_idle_monitor.h"

#include <functional>
#include <QImage>
#include <QString>

class QObject;

// The probes of a Wayland session, where X11 sees only XWayland: idle time
// from the desktop's idle service, screenshots from the desktop portal. Use
// it on the UI thread, after the application object exists.
class WaylandProbes final {
public:
    double idle_seconds() { return idle_.get_idle_seconds(); }
    // True while no idle service has answered.
    bool idle_unavailable() const { return idle_.service() == DesktopIdleMonitor::Service::None; }
    // The screen through the portal; throws std::runtime_error on failure.
    QImage grab_screen();
    // The same without waiting: `done` runs later on `context`'s thread with
    // the image, or a null image and what went wrong.
    void grab_screen_later(QObject* context, std::function<void(QImage, QString)> done);
    bool screenshots_refused() const { return screenshots_refused_; }
    // The sentence of live probes, naming the idle service that answered.
    QString live_probes() const;

private:
    DesktopIdleMonitor idle_;
    bool screenshots_refused_ = false;
};

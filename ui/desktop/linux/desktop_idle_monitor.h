#pragma once

#include <QDBusConnection>
#include <QString>

// Idle time of a Wayland session, asked from the desktop itself over the
// session bus: GNOME's org.gnome.Mutter.IdleMonitor, else
// org.freedesktop.ScreenSaver (KDE Plasma and others), whichever answers.
// The service that answered is asked first next time. Blocking calls with a
// short time-out; use it on one thread (the UI thread).
class DesktopIdleMonitor final {
public:
    enum class Service { None, Mutter, ScreenSaver };

    explicit DesktopIdleMonitor(QDBusConnection bus = QDBusConnection::sessionBus());

    // Seconds since the last input the desktop saw; 300.0 when no service
    // answers, with the console line "Idle Check Exception: ...".
    double get_idle_seconds();

    // The service that gave the last answer; None before any answer and after
    // a call that no service answered.
    Service service() const { return service_; }
    // "GNOME (Mutter)", "org.freedesktop.ScreenSaver" or "none".
    static QString service_name(Service service);

    // Each service gets this long to answer one call.
    static constexpr int call_timeout_ms = 500;

private:
    // The idle milliseconds `service` reports; false with `error` set otherwise.
    bool ask(Service service, quint64& idle_ms, QString& error);

    QDBusConnection bus_;
    Service service_ = Service::None;
    Service first_ = Service::Mutter;
};

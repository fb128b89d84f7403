#include "ui/desktop/linux/desktop_idle_monitor.h"

#include "platform/console_line.h"

#include <QDBusMessage>
#include <QStringList>
#include <utility>

namespace {

constexpr double failure_idle_seconds = 300.0;

QDBusMessage idle_call(DesktopIdleMonitor::Service service)
{
    QDBusMessage call =
        service == DesktopIdleMonitor::Service::Mutter
            ? QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                             QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                             QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                             QStringLiteral("GetIdletime"))
            : QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                             QStringLiteral("/org/freedesktop/ScreenSaver"),
                                             QStringLiteral("org.freedesktop.ScreenSaver"),
                                             QStringLiteral("GetSessionIdleTime"));
    // Asked every second: a desktop without the service must not have one
    // started for us each time.
    call.setAutoStartService(false);
    return call;
}

} // namespace

DesktopIdleMonitor::DesktopIdleMonitor(QDBusConnection bus) : bus_(std::move(bus)) {}

QString DesktopIdleMonitor::service_name(Service service)
{
    switch (service) {
    case Service::Mutter:
        return QStringLiteral("GNOME (Mutter)");
    case Service::ScreenSaver:
        return QStringLiteral("org.freedesktop.ScreenSaver");
    case Service::None:
        break;
    }
    return QStringLiteral("none");
}

bool DesktopIdleMonitor::ask(Service service, quint64& idle_ms, QString& error)
{
    const QDBusMessage reply = bus_.call(idle_call(service), QDBus::Block, call_timeout_ms);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error = service_name(service) % QStringLiteral(": ") %
                (reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
        return false;
    }
    const QList<QVariant> args = reply.arguments();
    // Mutter answers a uint64, the ScreenSaver a uint32; both in
    // milliseconds (KDE's implementation reports KIdleTime's milliseconds).
    const QVariant value = args.value(0);
    const bool typed = service == Service::Mutter ? value.userType() == QMetaType::ULongLong
                                                  : value.userType() == QMetaType::UInt;
    if (args.size() != 1 || !typed) {
        error = service_name(service) % QStringLiteral(": unexpected answer");
        return false;
    }
    idle_ms = value.toULongLong();
    return true;
}

double DesktopIdleMonitor::get_idle_seconds()
{
    const Service second = first_ == Service::Mutter ? Service::ScreenSaver : Service::Mutter;
    QStringList errors;
    if (bus_.isConnected()) {
        for (const Service service : {first_, second}) {
            quint64 idle_ms = 0;
            QString error;
            if (ask(service, idle_ms, error)) {
                service_ = service;
                first_ = service;
                return static_cast<double>(idle_ms) / 1000.0;
            }
            errors.append(error);
        }
    } else {
        errors.append(QStringLiteral("no D-Bus session bus"));
    }
    service_ = Service::None;
    const QString line =
        QStringLiteral("Idle Check Exception: no desktop idle service answered (") %
        errors.join(QStringLiteral("; ")) % QLatin1Char(')');
    print_console_line(line.toStdString());
    return failure_idle_seconds;
}

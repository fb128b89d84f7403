#include "ui/desktop/linux/linux_session_lock_watcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <unistd.h>

namespace {

const QString login1_service = QStringLiteral("org.freedesktop.login1");
const QString login1_manager_path = QStringLiteral("/org/freedesktop/login1");
const QString login1_manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString login1_session = QStringLiteral("org.freedesktop.login1.Session");

// Whether `message` was sent by the present owner of `service` on `bus`.
// The bus is asked at the time of the signal (locks are rare), so a name that
// changed hands since the start is judged by its new owner.
bool sent_by_owner(const QDBusConnection& bus, const QString& service, const QDBusMessage& message)
{
    const QDBusConnectionInterface* names = bus.interface();
    if (!names || message.service().isEmpty()) {
        return false;
    }
    const QDBusReply<QString> owner = names->serviceOwner(service);
    return owner.isValid() && owner.value() == message.service();
}

} // namespace

void LinuxSessionLockWatcher::_on_screensaver_active_changed(bool active,
                                                             const QDBusMessage& message)
{
    // The interface names the service: org.freedesktop.ScreenSaver or
    // org.gnome.ScreenSaver.
    if (sent_by_owner(QDBusConnection::sessionBus(), message.interface(), message)) {
        report(active);
    }
}

void LinuxSessionLockWatcher::_on_logind_lock(const QDBusMessage& message)
{
    if (sent_by_owner(QDBusConnection::systemBus(), login1_service, message)) {
        report(true);
    }
}

void LinuxSessionLockWatcher::_on_logind_unlock(const QDBusMessage& message)
{
    if (sent_by_owner(QDBusConnection::systemBus(), login1_service, message)) {
        report(false);
    }
}

bool LinuxSessionLockWatcher::start(QString* error)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    bool subscribed = false;
    if (session.isConnected()) {
        // Subscribed from any sender; the slot keeps only the owner's.
        subscribed |= session.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"),
                                      QStringLiteral("org.freedesktop.ScreenSaver"),
                                      QStringLiteral("ActiveChanged"), this,
                                      SLOT(_on_screensaver_active_changed(bool, QDBusMessage)));
        subscribed |= session.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"),
                                      QStringLiteral("org.gnome.ScreenSaver"),
                                      QStringLiteral("ActiveChanged"), this,
                                      SLOT(_on_screensaver_active_changed(bool, QDBusMessage)));
    }

    // logind signals Lock/Unlock on this session's own object; its path is
    // asked for asynchronously so a slow system bus never blocks the window.
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            login1_service, login1_manager_path, login1_manager, QStringLiteral("GetSessionByPID"));
        call << static_cast<uint>(::getpid());
        auto* watcher = new QDBusPendingCallWatcher(system.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<QDBusObjectPath> reply = *w;
                    if (reply.isError()) {
                        return; // not in a logind session: the screensaver signals remain
                    }
                    QDBusConnection bus = QDBusConnection::systemBus();
                    const QString path = reply.value().path();
                    bus.connect(login1_service, path, login1_session, QStringLiteral("Lock"), this,
                                SLOT(_on_logind_lock(QDBusMessage)));
                    bus.connect(login1_service, path, login1_session, QStringLiteral("Unlock"),
                                this, SLOT(_on_logind_unlock(QDBusMessage)));
                });
        subscribed = true;
    }

    if (!subscribed && error) {
        *error = QStringLiteral("no D-Bus session or system bus to watch for locks");
    }
    return subscribed;
}

#include "ui/desktop/linux/linux_session_lock_watcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <unistd.h>

namespace {

const QString login1_service = QStringLiteral("org.freedesktop.login1");
const QString login1_manager_path = QStringLiteral("/org/freedesktop/login1");
const QString login1_manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString login1_session = QStringLiteral("org.freedesktop.login1.Session");

} // namespace

bool LinuxSessionLockWatcher::start(QString* error)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    bool subscribed = false;
    if (session.isConnected()) {
        // Any sender: the screensaver service is often not the owner of the
        // well-known name that the signal's interface carries.
        subscribed |= session.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"),
                                      QStringLiteral("org.freedesktop.ScreenSaver"),
                                      QStringLiteral("ActiveChanged"), this,
                                      SLOT(_on_screensaver_active_changed(bool)));
        subscribed |= session.connect(QString(), QStringLiteral("/org/gnome/ScreenSaver"),
                                      QStringLiteral("org.gnome.ScreenSaver"),
                                      QStringLiteral("ActiveChanged"), this,
                                      SLOT(_on_screensaver_active_changed(bool)));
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
                                SLOT(_on_logind_lock()));
                    bus.connect(login1_service, path, login1_session, QStringLiteral("Unlock"),
                                this, SLOT(_on_logind_unlock()));
                });
        subscribed = true;
    }

    if (!subscribed && error) {
        *error = QStringLiteral("no D-Bus session or system bus to watch for locks");
    }
    return subscribed;
}

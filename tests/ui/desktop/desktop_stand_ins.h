#pragma once

#include <atomic>
#include <memory>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

// Stand-ins for a Wayland desktop's services, owning their well-known names
// on the test's private session bus. Each has its own bus connection, and all
// answer on one thread of their own, so that a test may call them blocking
// from the UI thread as the agent does.

// org.gnome.Mutter.IdleMonitor: GetIdletime answers idle_ms.
class StandInMutter final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    std::atomic<qulonglong> idle_ms{0};
    std::atomic<int> calls{0};

public slots:
    qulonglong GetIdletime();
};

// org.freedesktop.ScreenSaver: GetSessionIdleTime answers idle_ms, or, with
// not_supported, the error KDE Plasma gives on Wayland.
class StandInScreenSaver final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    std::atomic<uint> idle_ms{0};
    std::atomic<bool> not_supported{false};
    std::atomic<int> calls{0};

public slots:
    uint GetSessionIdleTime();
};

// org.freedesktop.portal.Screenshot: answers each request on its Request
// object with `response`, and on success with a PNG file of `image_size`
// written into `folder`, or, after answer_with(), with that URI and no file
// of its own (a hostile stand-in).
class StandInPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

public:
    explicit StandInPortal(QString folder) : folder_(std::move(folder)) {}

    std::atomic<uint> response{0}; // 0 success, 1 cancelled, 2 other
    QSize image_size{800, 600};
    // How long after the call's reply the answer comes, as a slow portal's
    // (one waiting on a permission dialog) would.
    std::atomic<int> answer_delay_ms{20};

    // From now on every successful answer carries `uri`.
    void answer_with(const QString& uri);

    // Options of every request, and the files handed out.
    QList<QVariantMap> requests() const;
    QStringList files() const;

    void set_connection(const QDBusConnection& bus) { bus_ = bus; }

public slots:
    QDBusObjectPath Screenshot(const QString& parent_window, const QVariantMap& options,
                               const QDBusMessage& message);

private:
    QString folder_;
    QDBusConnection bus_{QString()};
    mutable QMutex mutex_;
    QList<QVariantMap> requests_;
    QStringList files_;
    QString uri_;
};

// The bytes of a PNG file whose header claims `size` but which holds no
// pixel data: a few dozen bytes that would decode to gigabytes.
QByteArray png_header_claiming(QSize size);

// Owns the stand-ins a test asks for, each on its own connection to the
// session bus, served by one thread.
class DesktopStandIns final {
public:
    DesktopStandIns();
    ~DesktopStandIns();
    DesktopStandIns(const DesktopStandIns&) = delete;
    DesktopStandIns& operator=(const DesktopStandIns&) = delete;

    // Each returns nullptr when the name could not be taken.
    StandInMutter* start_mutter();
    StandInScreenSaver* start_screensaver();
    StandInPortal* start_portal(const QString& folder);

private:
    bool own(QObject* object, const QString& connection, const QString& service,
             const QString& path);

    QThread thread_;
    struct Owned {
        QString connection;
        QString service;
        QObject* object;
    };
    QList<Owned> owned_;
};

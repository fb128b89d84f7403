#include "desktop_stand_ins.h"

#include <QDBusMessage>
#include <QDir>
#include <QImage>
#include <QMutexLocker>
#include <QTimer>
#include <QUrl>

qulonglong StandInMutter::GetIdletime()
{
    ++calls;
    return idle_ms.load();
}

uint StandInScreenSaver::GetSessionIdleTime()
{
    ++calls;
    if (not_supported.load()) {
        sendErrorReply(QDBusError::NotSupported,
                       QStringLiteral("GetSessionIdleTime is not supported on this platform"));
        return 0;
    }
    return idle_ms.load();
}

void StandInPortal::answer_with(const QString& uri)
{
    QMutexLocker lock(&mutex_);
    uri_ = uri;
}

QList<QVariantMap> StandInPortal::requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

QStringList StandInPortal::files() const
{
    QMutexLocker lock(&mutex_);
    return files_;
}

QDBusObjectPath StandInPortal::Screenshot(const QString&, const QVariantMap& options,
                                          const QDBusMessage& message)
{
    // The request object the portal documents: sender and token in the path.
    QString sender = message.service();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/") % sender %
                           QLatin1Char('/') %
                           options.value(QStringLiteral("handle_token")).toString();
    const uint code = response.load();
    QVariantMap results;
    {
        QMutexLocker lock(&mutex_);
        requests_.append(options);
        if (code == 0 && !uri_.isEmpty()) {
            results.insert(QStringLiteral("uri"), uri_);
        } else if (code == 0) {
            const QString file =
                QDir(folder_).filePath(QStringLiteral("Screenshot-%1.png").arg(files_.size() + 1));
            QImage image(image_size, QImage::Format_RGB32);
            image.fill(QColor(30, 120, 200));
            image.save(file, "PNG");
            files_.append(file);
            results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(file).toString());
        }
    }
    // The answer follows the call's reply, as the portal's does.
    QDBusConnection bus = bus_;
    QTimer::singleShot(answer_delay_ms.load(), this, [bus, handle, code, results]() mutable {
        QDBusMessage signal = QDBusMessage::createSignal(
            handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << code << results;
        bus.send(signal);
    });
    return QDBusObjectPath(handle);
}

DesktopStandIns::DesktopStandIns()
{
    thread_.start();
}

DesktopStandIns::~DesktopStandIns()
{
    for (const Owned& owned : owned_) {
        QDBusConnection bus(owned.connection);
        bus.unregisterService(owned.service);
        QDBusConnection::disconnectFromBus(owned.connection);
    }
    thread_.quit();
    thread_.wait();
    for (const Owned& owned : owned_) {
        delete owned.object;
    }
}

bool DesktopStandIns::own(QObject* object, const QString& connection, const QString& service,
                          const QString& path)
{
    object->moveToThread(&thread_);
    owned_.append({connection, service, object});
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection);
    if (auto* portal = qobject_cast<StandInPortal*>(object)) {
        portal->set_connection(bus);
    }
    return bus.isConnected() && bus.registerObject(path, object, QDBusConnection::ExportAllSlots) &&
           bus.registerService(service);
}

StandInMutter* DesktopStandIns::start_mutter()
{
    auto* mutter = new StandInMutter;
    return own(mutter, QStringLiteral("stand-in-mutter"),
               QStringLiteral("org.gnome.Mutter.IdleMonitor"),
               QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"))
               ? mutter
               : nullptr;
}

StandInScreenSaver* DesktopStandIns::start_screensaver()
{
    auto* screensaver = new StandInScreenSaver;
    return own(screensaver, QStringLiteral("stand-in-screensaver"),
               QStringLiteral("org.freedesktop.ScreenSaver"),
               QStringLiteral("/org/freedesktop/ScreenSaver"))
               ? screensaver
               : nullptr;
}

StandInPortal* DesktopStandIns::start_portal(const QString& folder)
{
    auto* portal = new StandInPortal(folder);
    return own(portal, QStringLiteral("stand-in-portal"),
               QStringLiteral("org.freedesktop.portal.Desktop"),
               QStringLiteral("/org/freedesktop/portal/desktop"))
               ? portal
               : nullptr;
}

namespace {

// The CRC-32 of PNG chunks (ISO 3309), bit by bit.
quint32 png_crc(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffU;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) ? (crc >> 1) ^ 0xedb88320U : crc >> 1;
        }
    }
    return crc ^ 0xffffffffU;
}

void append_be32(QByteArray& out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((value >> shift) & 0xffU));
    }
}

void append_chunk(QByteArray& out, const char* type, const QByteArray& data)
{
    append_be32(out, static_cast<quint32>(data.size()));
    const QByteArray body = QByteArray(type) + data;
    out.append(body);
    append_be32(out, png_crc(body));
}

} // namespace

QByteArray png_header_claiming(QSize size)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    append_be32(header, static_cast<quint32>(size.width()));
    append_be32(header, static_cast<quint32>(size.height()));
    header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IEND", QByteArray());
    return png;
}

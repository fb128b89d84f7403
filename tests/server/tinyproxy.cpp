#include "tests/server/tinyproxy.h"

#include "tools/fake_odoo/fake_odoo_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool accepts_connections(const QString& address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(quint16(port));
    const bool ok = fd >= 0 &&
                    ::inet_pton(AF_INET, address.toLatin1().constData(), &peer.sin_addr) == 1 &&
                    ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return ok;
}

} // namespace

bool Tinyproxy::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("tinyproxy")).isEmpty() ||
           QFile::exists(QStringLiteral("/usr/bin/tinyproxy"));
}

Tinyproxy::Tinyproxy(const Options& options) : listen_(options.listen)
{
    port_ = FakeOdooServer::unused_port();
    const QString config_path = dir_.filePath(QStringLiteral("tinyproxy.conf"));
    {
        QFile config(config_path);
        if (!config.open(QIODevice::WriteOnly | QIODevice::Text)) {
            return;
        }
        QTextStream out(&config);
        out << "Port " << port_ << "\nListen " << options.listen << "\nAllow " << options.allow
            << "\nTimeout 30\nMaxClients 20\nLogLevel Info\n";
        if (!options.user.isEmpty()) {
            out << "BasicAuth " << options.user << ' ' << options.password << '\n';
        }
    }
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("tinyproxy"),
                   {QStringLiteral("-d"), QStringLiteral("-c"), config_path});
    if (!process_.waitForStarted(10000)) {
        return;
    }
    // It listens a moment after it started; connect until it answers or ends.
    for (int attempt = 0; attempt < 200 && process_.state() == QProcess::Running; ++attempt) {
        if (accepts_connections(listen_, port_)) {
            started_ = true;
            return;
        }
        process_.waitForFinished(50);
    }
}

Tinyproxy::~Tinyproxy()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

QString Tinyproxy::url() const
{
    return QStringLiteral("http://%1:%2").arg(listen_).arg(port_);
}

QString Tinyproxy::output()
{
    return QString::fromLocal8Bit(process_.readAll());
}

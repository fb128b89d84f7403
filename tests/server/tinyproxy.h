#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real HTTP proxy (Debian's tinyproxy) in a child process, for the tests of
// the agent's proxy routes. It adds "Via: ... tinyproxy" to what it forwards.
class Tinyproxy final {
public:
    struct Options {
        QString listen = QStringLiteral("127.0.0.1"); // address it listens on
        QString allow = QStringLiteral("127.0.0.1");  // clients it serves
        QString user;     // with `password`: it answers 407 without them
        QString password; //
    };

    // Whether the tinyproxy program is installed.
    static bool available();

    explicit Tinyproxy(const Options& options);
    ~Tinyproxy();
    Tinyproxy(const Tinyproxy&) = delete;
    Tinyproxy& operator=(const Tinyproxy&) = delete;

    // True once it accepts connections; false when it did not come up.
    bool started() const { return started_; }
    // "http://<listen>:<port>"
    QString url() const;
    // What it printed, for a failure message.
    QString output();

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString listen_;
    int port_ = 0;
    bool started_ = false;
};

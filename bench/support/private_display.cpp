#include "private_display.h"

#include <csignal>
#include <fcntl.h>
#include <QProcess>
#include <sys/wait.h>
#include <unistd.h>

PrivateDisplay::PrivateDisplay(QSize size)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    const QByteArray screen =
        QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "x24";
    const pid_t child = fork();
    if (child == 0) {
        // The read end may be fd 3 itself: close it before the write end takes 3.
        close(fds[0]);
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.constData(), "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return;
    }
    pid_ = child;
    QByteArray number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.isEmpty()) {
        name_ = QLatin1Char(':') + QString::fromLatin1(number);
        // Xvfb's own screensaver would blank the idle screen after 600 s.
        QProcess::execute(QStringLiteral("xset"),
                          {QStringLiteral("-display"), name_, QStringLiteral("s"),
                           QStringLiteral("off"), QStringLiteral("-dpms")});
    }
}

PrivateDisplay::~PrivateDisplay()
{
    if (pid_ > 0) {
        kill(static_cast<pid_t>(pid_), SIGTERM);
        waitpid(static_cast<pid_t>(pid_), nullptr, 0);
    }
}

QSize PrivateDisplay::parse_size(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2) {
        return {};
    }
    return {parts[0].toInt(), parts[1].toInt()};
}

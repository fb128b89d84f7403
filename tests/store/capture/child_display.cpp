#include "child_display.h"

#include <QFile>
#include <QThread>

ChildDisplay::ChildDisplay(QSize size)
{
    const QString number_file = dir_.filePath(QStringLiteral("display"));
    // -displayfd picks a free display and writes its number once it is ready.
    xvfb_.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec Xvfb -displayfd 3 -screen 0 %1x%2x24 -nolisten tcp 3>\"$0\" "
                                "2>/dev/null")
                     .arg(size.width())
                     .arg(size.height()),
                 number_file});
    if (!xvfb_.waitForStarted(5000)) {
        return;
    }
    for (int i = 0; i < 200 && xvfb_.state() == QProcess::Running; ++i) {
        QFile f(number_file);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray number = f.readAll().trimmed();
            if (!number.isEmpty()) {
                display_ = QLatin1Char(':') + QString::fromLatin1(number);
                return;
            }
        }
        QThread::msleep(25);
    }
}

ChildDisplay::~ChildDisplay()
{
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(10000)) {
            xvfb_.kill();
            xvfb_.waitForFinished(5000);
        }
    }
}

// capture_grab_helper <out.jpg> [quality]: one ScreenshotCapture::capture of
// the current display. Exit 0 with the file written, 2 when capture gave
// nothing (its log line is on standard error), 1 on bad use.
#include "store/capture/screenshot_capture.h"

#include <QFile>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        return 1;
    }
    const int quality = args.size() > 2 ? args.at(2).toInt() : 75;
    const std::optional<QByteArray> jpeg = ScreenshotCapture().capture(quality);
    if (!jpeg) {
        return 2;
    }
    QFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly) || out.write(*jpeg) != jpeg->size()) {
        return 1;
    }
    return 0;
}

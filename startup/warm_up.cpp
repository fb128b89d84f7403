#include "startup/warm_up.h"

#include "ui/desktop/desktop_services.h"
#include "ui/theme/theme.h"

#include <atomic>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QTimeZone>
#include <sqlite3.h>

namespace {

// The main window's first paint matches fonts: each family and script is
// sorted against every installed font once per process. Drawing the
// window's own kinds of text here, off the UI thread, does that matching
// before the sign-in (the sorted fallback lists are shared by all threads):
// Latin, digits, the window's symbols and emoji. Arabic and CJK are left to
// their first use: loading those fonts here raised every process's memory
// peak by 6 MB for text that most desks never show.
void warm_up_fonts()
{
    static std::atomic_bool started{false};
    if (started.exchange(true) || QGuiApplication::instance() == nullptr) {
        return;
    }
    const QString samples[] = {
        QStringLiteral("Worked Today: 0h 0m 00:00:00 Aa"),
        QStringLiteral("\u25B6\u23F8\u21BB\u23F1\u2699\u2715\u2014\u2026 "
                       "\U0001F50D\U0001F4F7\U0001F4CA\U0001F5D1"),
    };
    QImage canvas(64, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    const QFont base = QGuiApplication::font();
    QFont stack(base);
    stack.setFamilies({QString(theme::font_family), QStringLiteral("Roboto"),
                       QStringLiteral("Helvetica Neue"), QStringLiteral("sans-serif")});
    for (const QFont& family : {base, stack}) {
        for (const int weight : {QFont::Normal, QFont::Bold}) {
            QFont font(family);
            font.setPixelSize(14);
            font.setWeight(weight);
            painter.setFont(font);
            for (const QString& sample : samples) {
                painter.drawText(0, 24, sample);
            }
        }
    }
}

} // namespace

void warm_up_components()
{
    try {
        sqlite3_initialize();
        QImageWriter::supportedImageFormats();
        QTimeZone::systemTimeZone();
        warm_up_fonts();
    } catch (...) {
        // A failed warm-up only means a slower first use.
    }
}

void schedule_warm_up()
{
    QTimer::singleShot(500, [] {
        // A QThread, not a bare thread: the font caches the drawing fills
        // start timers, which only a QThread's event dispatcher can take.
        QThread* thread = QThread::create([] {
            const bool entered = desktop().enter_background_thread();
            warm_up_components();
            if (entered) {
                desktop().leave_background_thread();
            }
        });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    });
}

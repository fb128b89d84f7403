#include "startup/warm_up.h"

#include "startup/platform_startup.h"

#include <QImageWriter>
#include <QTimer>
#include <QTimeZone>
#include <sqlite3.h>
#include <thread>

void warm_up_components()
{
    try {
        sqlite3_initialize();
        QImageWriter::supportedImageFormats();
        QTimeZone::systemTimeZone();
    } catch (...) {
        // A failed warm-up only means a slower first use.
    }
}

void schedule_warm_up()
{
    QTimer::singleShot(500, [] {
        try {
            std::thread([] {
                const bool entered = enter_background_thread();
                warm_up_components();
                if (entered) {
                    leave_background_thread();
                }
            }).detach();
        } catch (...) {
            // No thread to spare: skip the warm-up.
        }
    });
}

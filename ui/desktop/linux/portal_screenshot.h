#pragma once

#include <functional>
#include <QDBusConnection>
#include <QImage>
#include <QString>

class QObject;

// One non-interactive screenshot through the desktop portal
// (org.freedesktop.portal.Screenshot), the way a Wayland desktop lets an
// ordinary client photograph the screen. The portal answers with a file,
// which is read and then removed once it proved to be the screenshot
// (PortalFile); any other answer is a refusal.
class PortalScreenshot final {
public:
    enum class Outcome {
        Taken,   // image holds the screen
        Refused, // the portal is absent, declined (no permission, cancelled), or
                 // answered with something other than a fresh screenshot file
        Failed,  // no answer in time
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QImage image;
        QString error; // what went wrong, for the log
    };

    // Blocks the calling thread until the portal answered, at most about
    // `timeout_ms`; the request and its answer run on a helper thread, so
    // the caller's event loop is not re-entered.
    static Result take(int timeout_ms = default_timeout_ms);

    // The same request without waiting: returns at once, and `done` runs
    // later on `context`'s thread with the result, or with Failed once the
    // request has not finished in the time take() would wait. Nothing runs
    // when `context` is gone by then.
    static void request(QObject* context, std::function<void(Result)> done,
                        int timeout_ms = default_timeout_ms);

    static constexpr int default_timeout_ms = 10000;
};

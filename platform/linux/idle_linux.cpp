// Idle time from the XScreenSaver extension, whose `idle` is the time since
// the last keyboard or pointer input the server saw.
#include "platform/platform_probes.h"
// Xlib after the probes: its None macro would hide SessionChange::None.
#include "platform/console_line.h"
#include "platform/linux/x_connection.h"

#include <exception>
#include <memory>
#include <X11/extensions/scrnsaver.h>

namespace {

constexpr double failure_idle_seconds = 300.0;

double fail(const std::string& reason)
{
    print_console_line("Idle Check Exception: " + reason);
    return failure_idle_seconds;
}

} // namespace

double PlatformUtils::get_idle_seconds()
{
    try {
        XConnection& x = thread_x_connection();
        Display* dpy = x.display();
        if (!dpy) {
            return fail("cannot open X display");
        }
        int event_base = 0;
        int error_base = 0;
        if (!XScreenSaverQueryExtension(dpy, &event_base, &error_base)) {
            return fail("the X server has no MIT-SCREEN-SAVER extension");
        }
        const std::unique_ptr<XScreenSaverInfo, int (*)(void*)> info(XScreenSaverAllocInfo(),
                                                                     XFree);
        if (!info) {
            return fail("out of memory");
        }
        if (XScreenSaverQueryInfo(dpy, x.root(), info.get()) == 0) {
            return fail("XScreenSaverQueryInfo call failed");
        }
        return static_cast<double>(info->idle) / 1000.0;
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("unknown error");
    }
}

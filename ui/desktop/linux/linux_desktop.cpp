#include "platform/display_session.h"
#include "startup/platform_startup.h"

#include <cstdlib>
#include <malloc.h>
#include <QByteArray>
#include <QtGlobal>
#include <sys/stat.h>

void choose_window_system()
{
    // Qt would pick its Wayland plugin on some desktops; the agent's window
    // needs X11 (XWayland) for raising and the probes, when it is there.
    if (detect_display_session() == DisplaySession::Wayland &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    }
}

void reduce_memory_footprint()
{
    // Every thread that allocates would get an arena of its own, and each
    // keeps its freed pages. The agent's threads are idle nearly always, so
    // sharing the main arena costs no measurable waiting. A value the user
    // set for glibc is kept.
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX")) {
        mallopt(M_ARENA_MAX, 1);
    }
}

// The desktop groups windows by their WM_CLASS, and no component library needs
// per-thread set-up here.
void set_taskbar_identity() {}

bool enter_background_thread()
{
    return false;
}

void leave_background_thread() {}

void keep_new_files_private()
{
    umask(S_IRWXG | S_IRWXO);
}

void end_process(int code)
{
    std::exit(code);
}

#include "startup/platform_startup.h"

#include <sys/stat.h>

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

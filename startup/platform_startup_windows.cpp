#include "startup/platform_startup.h"

#include <windows.h>

#include <objbase.h>
#include <shobjidl.h>

void set_taskbar_identity()
{
    // Groups the agent's windows under its own taskbar button.
    SetCurrentProcessExplicitAppUserModelID(L"ferrowan.timetracking.desktop.v1");
}

bool enter_background_thread()
{
    return SUCCEEDED(CoInitialize(nullptr));
}

void leave_background_thread()
{
    CoUninitialize();
}

#include "startup/platform_startup.h"

#include <cstdio>
#include <cstdlib>

// <windows.h> comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>
// clang-format on

void choose_window_system() {}

void reduce_memory_footprint() {}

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

void keep_new_files_private() {}

void end_process(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

// Machine-wide single instance: a named mutex in the Global\ namespace. The
// handle is kept for the guard's life; the system frees it when the process ends.
#include "platform/platform_probes.h"
#include "platform/windows/win_text.h"

#include <windows.h>

SingleInstanceGuard::SingleInstanceGuard(const std::string& name)
{
    try {
        const std::wstring wide_name = win_text::to_wide(name);
        HANDLE mutex = CreateMutexW(nullptr, FALSE, wide_name.c_str());
        if (!mutex) {
            // Another user's session holds the guard and its security keeps us
            // from opening it: an agent is running on this machine. Any other
            // failure leaves no guard at all, and the agent starts without one.
            if (GetLastError() == ERROR_ACCESS_DENIED) {
                state_ = State::AlreadyRunning;
            }
            return;
        }
        state_ = GetLastError() == ERROR_ALREADY_EXISTS ? State::AlreadyRunning : State::Acquired;
        handle_ = reinterpret_cast<std::intptr_t>(mutex);
    } catch (...) {
        state_ = State::Unavailable;
    }
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (handle_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

// Posts WM_WTSSESSION_CHANGE to a top-level window, as the system does when
// the workstation is locked or unlocked.
//   post_session_change lock|unlock <window caption>
// Exit code 0 when posted, 1 when no window has that caption, 2 on bad usage.
#include <cwchar>

// clang-format off
#include <windows.h> // before wtsapi32.h, which needs its types
#include <wtsapi32.h>
// clang-format on

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        return 2;
    }
    WPARAM change = 0;
    if (std::wcscmp(argv[1], L"lock") == 0) {
        change = WTS_SESSION_LOCK;
    } else if (std::wcscmp(argv[1], L"unlock") == 0) {
        change = WTS_SESSION_UNLOCK;
    } else {
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[2]);
    if (!window) {
        return 1;
    }
    // The session id is not read by the agent; the caller's own is the honest value.
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return PostMessageW(window, WM_WTSSESSION_CHANGE, change, static_cast<LPARAM>(session)) ? 0 : 1;
}

// Posts WM_WTSSESSION_CHANGE to top-level windows, as the system does when the
// workstation is locked or unlocked, or ends the logon session for one process.
//   post_session_change lock|unlock <caption prefix>
// Every visible top-level window whose caption begins with the prefix gets the
// message. Exit code 0 when at least one got it, 1 when none, 2 on bad usage.
//   post_session_change end <caption prefix>
// Sends WM_QUERYENDSESSION, then WM_ENDSESSION, to every top-level window of
// the process that owns the first such window, as Windows does at sign-out,
// and leaves the process running afterwards (Windows would end it): whether it
// ends on its own is for the caller to see. Exit code 0 when the process said
// yes to the query, 1 when no window matched or it said no.
#include <cwchar>
#include <string>
#include <vector>

// clang-format off
#include <windows.h> // before wtsapi32.h, which needs its types
#include <wtsapi32.h>
// clang-format on

namespace {

struct Post {
    std::wstring prefix;
    WPARAM change = 0;
    LPARAM session = 0;
    int posted = 0;
};

BOOL CALLBACK post_to(HWND window, LPARAM context)
{
    auto* post = reinterpret_cast<Post*>(context);
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    if (IsWindowVisible(window) &&
        std::wcsncmp(caption, post->prefix.c_str(), post->prefix.size()) == 0 &&
        PostMessageW(window, WM_WTSSESSION_CHANGE, post->change, post->session)) {
        ++post->posted;
    }
    return TRUE;
}

// The top-level windows of one process, found by a caption prefix.
struct Process {
    std::wstring prefix;
    DWORD pid = 0;
    std::vector<HWND> windows;
};

BOOL CALLBACK find_owner(HWND window, LPARAM context)
{
    auto* process = reinterpret_cast<Process*>(context);
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    if (IsWindowVisible(window) &&
        std::wcsncmp(caption, process->prefix.c_str(), process->prefix.size()) == 0) {
        GetWindowThreadProcessId(window, &process->pid);
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK collect_windows(HWND window, LPARAM context)
{
    auto* process = reinterpret_cast<Process*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == process->pid) {
        process->windows.push_back(window);
    }
    return TRUE;
}

int end_session(const wchar_t* prefix)
{
    Process process;
    process.prefix = prefix;
    EnumWindows(find_owner, reinterpret_cast<LPARAM>(&process));
    if (process.pid == 0) {
        return 1;
    }
    EnumWindows(collect_windows, reinterpret_cast<LPARAM>(&process));
    // Windows gives each window a few seconds to answer; a window that does
    // not is counted as a yes, as the system's end-task would.
    constexpr UINT answer_wait_ms = 20000;
    bool agreed = true;
    for (HWND window : process.windows) {
        DWORD_PTR answer = TRUE;
        if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                answer_wait_ms, &answer) != 0) {
            agreed = agreed && answer != FALSE;
        }
    }
    for (HWND window : process.windows) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_ENDSESSION, agreed ? TRUE : FALSE, ENDSESSION_LOGOFF,
                            SMTO_NORMAL, answer_wait_ms, &ignored);
    }
    return agreed ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        return 2;
    }
    if (std::wcscmp(argv[1], L"end") == 0) {
        return end_session(argv[2]);
    }
    Post post;
    post.prefix = argv[2];
    if (std::wcscmp(argv[1], L"lock") == 0) {
        post.change = WTS_SESSION_LOCK;
    } else if (std::wcscmp(argv[1], L"unlock") == 0) {
        post.change = WTS_SESSION_UNLOCK;
    } else {
        return 2;
    }
    // The session id is not read by the agent; the caller's own is the honest value.
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    post.session = static_cast<LPARAM>(session);
    EnumWindows(post_to, reinterpret_cast<LPARAM>(&post));
    return post.posted > 0 ? 0 : 1;
}

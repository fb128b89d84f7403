// Posts WM_WTSSESSION_CHANGE to top-level windows, as the system does when the
// workstation is locked or unlocked.
//   post_session_change lock|unlock <caption prefix>
// Every visible top-level window whose caption begins with the prefix gets the
// message. Exit code 0 when at least one got it, 1 when none, 2 on bad usage.
#include <cwchar>
#include <string>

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

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        return 2;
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

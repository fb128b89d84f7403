// Companion process of the Windows probe tests: owns a guard or a window in a
// process other than the test's own.
//   probe_companion probe <mutex>
//       takes the guard and exits at once with its state as exit code
//   probe_companion hold <mutex> <ready event> <release event>
//       takes the guard, signals <ready event>, keeps the guard until
//       <release event> is signalled (at most 60 s), exits with the state
//   probe_companion window <caption> <ready event> <release event>
//       shows a top-level window with this caption, signals <ready event>,
//       keeps it until <release event> is signalled (at most 60 s)
#include "platform/platform_probes.h"

#include <string>

// clang-format off
#include <windows.h> // before shellapi.h, which needs its types
#include <shellapi.h>
// clang-format on

namespace {

struct Events {
    HANDLE ready = nullptr;
    HANDLE release = nullptr;
    bool open(const wchar_t* ready_name, const wchar_t* release_name)
    {
        ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, ready_name);
        release = OpenEventW(SYNCHRONIZE, FALSE, release_name);
        return ready && release;
    }
};

std::string to_utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

int show_window_until_released(const std::wstring& caption, const Events& events)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"AgentProbeCompanionWindow";
    RegisterClassExW(&wc);
    HWND hwnd =
        CreateWindowExW(0, wc.lpszClassName, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60,
                        60, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hwnd)
        return 102;
    SetEvent(events.ready);
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (GetTickCount64() < deadline) {
        if (MsgWaitForMultipleObjects(1, &events.release, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0)
            break;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    DestroyWindow(hwnd);
    return 0;
}

} // namespace

int main()
{
    // Wide arguments: captions may be any Unicode text.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return 101;
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (argc == 3 && mode == L"probe") {
        SingleInstanceGuard guard(to_utf8(argv[2]));
        return static_cast<int>(guard.state());
    }
    Events events;
    if (argc != 5 || !events.open(argv[3], argv[4]))
        return 101;
    if (mode == L"hold") {
        SingleInstanceGuard guard(to_utf8(argv[2]));
        SetEvent(events.ready);
        WaitForSingleObject(events.release, 60000);
        return static_cast<int>(guard.state());
    }
    if (mode == L"window")
        return show_window_until_released(argv[2], events);
    return 101;
}

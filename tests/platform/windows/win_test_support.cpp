#include "win_test_support.h"

#include <vector>

namespace win_test {

std::string to_utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::wstring own_exe_path()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::string own_exe_name()
{
    const std::wstring path = own_exe_path();
    return to_utf8(path.substr(path.find_last_of(L"\\/") + 1));
}

std::wstring own_exe_dir()
{
    const std::wstring path = own_exe_path();
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

HeldInput::HeldInput(Kind kind, WORD vk) : kind_(kind), vk_(vk)
{
    pressed_ = send(true);
}

HeldInput::~HeldInput()
{
    release();
}

void HeldInput::release()
{
    if (pressed_)
        send(false);
    pressed_ = false;
}

bool HeldInput::send(bool down) const
{
    INPUT input{};
    if (kind_ == Kind::Key) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk_;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk_, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    } else {
        input.type = INPUT_MOUSE;
        switch (kind_) {
        case Kind::LeftButton:
            input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
            break;
        case Kind::RightButton:
            input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
            break;
        default:
            input.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
            break;
        }
    }
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

bool send_mouse_nudge()
{
    INPUT moves[2]{};
    for (INPUT& m : moves) {
        m.type = INPUT_MOUSE;
        m.mi.dwFlags = MOUSEEVENTF_MOVE;
    }
    moves[0].mi.dx = 1;
    moves[1].mi.dx = -1;
    return SendInput(2, moves, sizeof(INPUT)) == 2;
}

namespace {

const wchar_t* window_class()
{
    static const wchar_t* name = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"AgentProbeTestWindow";
        RegisterClassExW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

} // namespace

TestWindow::TestWindow(const std::wstring& caption, bool visible, DWORD ex_style)
{
    const DWORD style = WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
    hwnd_ = CreateWindowExW(ex_style, window_class(), caption.c_str(), style, 40, 40, 320, 200,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    pump_messages();
}

TestWindow::~TestWindow()
{
    if (hwnd_)
        DestroyWindow(hwnd_);
    pump_messages();
}

bool TestWindow::raise_to_top() const
{
    const bool ok =
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != 0;
    pump_messages();
    return ok;
}

void pump_messages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void pump_messages_for(DWORD ms)
{
    const ULONGLONG end = GetTickCount64() + ms;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        pump_messages();
    }
}

namespace {

// Starts the companion; the process handle, or null when it cannot start.
HANDLE start_companion(const std::wstring& args)
{
    std::wstring cmd = L"\"" + own_exe_dir() + L"probe_companion.exe\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

int wait_exit(HANDLE process)
{
    if (!process)
        return -2;
    if (WaitForSingleObject(process, 30000) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int>(code);
}

std::wstring unique_event_name(const wchar_t* what)
{
    static int counter = 0;
    return L"Local\\AgentProbeCompanion_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
           std::to_wstring(++counter) + L"_" + what;
}

} // namespace

int run_companion(const std::wstring& args)
{
    HANDLE process = start_companion(args);
    const int code = wait_exit(process);
    if (process)
        CloseHandle(process);
    return code;
}

HeldCompanion::HeldCompanion(const std::wstring& mode, const std::wstring& subject)
{
    const std::wstring ready_name = unique_event_name(L"ready");
    const std::wstring release_name = unique_event_name(L"release");
    ready_ = CreateEventW(nullptr, TRUE, FALSE, ready_name.c_str());
    release_ = CreateEventW(nullptr, TRUE, FALSE, release_name.c_str());
    process_ = start_companion(mode + L" \"" + subject + L"\" " + ready_name + L" " + release_name);
    if (!process_)
        return;
    // Ready, or gone early (then started() stays false).
    const HANDLE either[] = {ready_, process_};
    started_ = WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
}

HeldCompanion::~HeldCompanion()
{
    SetEvent(release_);
    if (process_) {
        if (WaitForSingleObject(process_, 30000) != WAIT_OBJECT_0)
            TerminateProcess(process_, 9);
        CloseHandle(process_);
    }
    CloseHandle(ready_);
    CloseHandle(release_);
}

int HeldCompanion::release()
{
    SetEvent(release_);
    return wait_exit(process_);
}

bool HeldCompanion::kill()
{
    return process_ && TerminateProcess(process_, 9) &&
           WaitForSingleObject(process_, 30000) == WAIT_OBJECT_0;
}

} // namespace win_test

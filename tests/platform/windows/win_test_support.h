#pragma once

// Small Win32 helpers shared by the Windows probe tests: text conversion,
// the test program's own path, real input through SendInput and real
// top-level windows made with CreateWindowExW.

#include <string>
#include <windows.h>

namespace win_test {

// UTF-16 → UTF-8, as the probes report texts.
std::string to_utf8(const std::wstring& text);

// Full path of this test program (GetModuleFileNameW).
std::wstring own_exe_path();

// File name with extension of this test program, in UTF-8.
std::string own_exe_name();

// Folder of this test program, with a trailing backslash.
std::wstring own_exe_dir();

// One key or mouse button pressed through SendInput; released on destruction.
class HeldInput final {
public:
    enum class Kind { Key, LeftButton, RightButton, MiddleButton };

    // Presses the key (virtual-key code `vk`) or the button; ok() tells whether
    // SendInput took the event.
    explicit HeldInput(Kind kind, WORD vk = 0);
    ~HeldInput();
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    bool ok() const { return pressed_; }
    // Sends the release now (idempotent).
    void release();

private:
    bool send(bool down) const;

    Kind kind_;
    WORD vk_;
    bool pressed_ = false;
};

// A relative mouse move of one pixel and back, counted by the system as input.
bool send_mouse_nudge();

// A top-level window of this process, destroyed with the object.
class TestWindow final {
public:
    // Creates a window with this caption; `visible` adds WS_VISIBLE.
    TestWindow(const std::wstring& caption, bool visible, DWORD ex_style = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return hwnd_; }
    // Puts the window at the top of the z-order without activating it.
    bool raise_to_top() const;

private:
    HWND hwnd_ = nullptr;
};

// Dispatches the messages waiting for this thread, so that window state settles.
void pump_messages();

// Dispatches this thread's messages as they arrive for `ms` milliseconds, so
// that the display's answers to window changes (focus, key map) are all in.
void pump_messages_for(DWORD ms);

// Runs probe_companion.exe (beside this test) with `args` to its end and
// returns its exit code; -1 when it does not end within 30 s, -2 when it
// cannot start.
int run_companion(const std::wstring& args);

// probe_companion.exe keeping a guard ("hold") or a window ("window") until
// released or killed; ended on destruction.
class HeldCompanion final {
public:
    // Starts it and waits until it reports that it holds `subject`.
    HeldCompanion(const std::wstring& mode, const std::wstring& subject);
    ~HeldCompanion();
    HeldCompanion(const HeldCompanion&) = delete;
    HeldCompanion& operator=(const HeldCompanion&) = delete;

    bool started() const { return started_; }
    // Lets it end normally; its exit code, or -1 when it does not end.
    int release();
    // Ends it abruptly, as a crash would; true once it is gone.
    bool kill();

private:
    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    HANDLE process_ = nullptr;
    bool started_ = false;
};

} // namespace win_test

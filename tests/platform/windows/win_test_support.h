#pragma once

// Small Win32 helpers shared by the Windows probe tests: text conversion,
// the test program's own path, real input through SendInput and real
// top-level windows made with CreateWindowExW.

#ifndef NOMINMAX
#define NOMINMAX
#endif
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
    TestWindow(const std::wstring& caption, bool visible);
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

} // namespace win_test

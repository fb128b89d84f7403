// Input state from GetAsyncKeyState: only the "down now" bit counts, so a key
// tapped and released between two polls is not seen.
#include "platform/platform_probes.h"

#include <tuple>
#include <windows.h>

namespace {

constexpr SHORT down_bit = static_cast<SHORT>(0x8000);
constexpr int mouse_buttons[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}; // 1, 2, 4
constexpr int first_key = 8;                                          // VK_BACK
constexpr int last_key = 255;

bool is_down(int virtual_key)
{
    return (GetAsyncKeyState(virtual_key) & down_bit) != 0;
}

} // namespace

struct InputMonitor::Impl {};

InputMonitor::InputMonitor() : impl_(nullptr) {}

InputMonitor::~InputMonitor() = default;

std::pair<bool, bool> InputMonitor::check_input_state()
{
    bool mouse_down = false;
    for (const int button : mouse_buttons) {
        if (is_down(button)) {
            mouse_down = true;
        }
    }
    return {mouse_down, any_key_down()};
}

bool InputMonitor::get_cursor_pos(CursorPosition& out)
{
    POINT point{};
    if (!GetCursorPos(&point)) {
        return false;
    }
    out = {static_cast<int>(point.x), static_cast<int>(point.y)};
    return true;
}

InputMonitor::Sample InputMonitor::sample()
{
    Sample result;
    result.cursor_ok = get_cursor_pos(result.cursor);
    if (result.cursor_ok) {
        std::tie(result.mouse_down, result.key_down) = check_input_state();
    }
    return result;
}

bool InputMonitor::any_key_down()
{
    for (int key = first_key; key <= last_key; ++key) {
        if (is_down(key)) {
            return true; // the scan stops at the first key down
        }
    }
    return false;
}

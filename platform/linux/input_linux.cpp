// Input state and cursor from the X server's current state (no events, no
// grabs): XQueryPointer for buttons and position, XQueryKeymap for keys.
#include "platform/platform_probes.h"
// Xlib after the probes: its None macro would hide SessionChange::None.
#include "platform/linux/x_connection.h"

#include <optional>

namespace {

// Left, middle and right; wheel "buttons" 4 and 5 are never held.
constexpr unsigned int held_button_mask = Button1Mask | Button2Mask | Button3Mask;
constexpr int first_key_code = 8; // X key codes run 8..255, like the scanned virtual keys
constexpr int last_key_code = 255;

struct PointerState {
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
};

std::optional<PointerState> query_pointer(XConnection& x)
{
    Display* dpy = x.display();
    if (!dpy) {
        return std::nullopt;
    }
    Window root = None;
    Window child = None;
    PointerState state;
    int window_x = 0;
    int window_y = 0;
    XQueryPointer(dpy, x.root(), &root, &child, &state.x, &state.y, &window_x, &window_y,
                  &state.mask);
    // The result is False also when the pointer is on another screen; only a
    // missing reply leaves `root` unset.
    if (root == None) {
        return std::nullopt;
    }
    return state;
}

} // namespace

struct InputMonitor::Impl {
    XConnection x; // opened by the first call, on the thread that polls
};

InputMonitor::InputMonitor() : impl_(new Impl) {}

InputMonitor::~InputMonitor()
{
    delete impl_;
}

std::pair<bool, bool> InputMonitor::check_input_state()
{
    const auto pointer = query_pointer(impl_->x);
    if (!pointer) {
        return {false, false};
    }
    return {(pointer->mask & held_button_mask) != 0, any_key_down()};
}

bool InputMonitor::get_cursor_pos(CursorPosition& out)
{
    const auto pointer = query_pointer(impl_->x);
    if (!pointer) {
        return false;
    }
    out = {pointer->x, pointer->y};
    return true;
}

bool InputMonitor::any_key_down()
{
    Display* dpy = impl_->x.display();
    if (!dpy) {
        return false;
    }
    char keys[32] = {};
    XQueryKeymap(dpy, keys);
    for (int code = first_key_code; code <= last_key_code; ++code) {
        if (keys[code / 8] & (1 << (code % 8))) {
            return true;
        }
    }
    return false;
}

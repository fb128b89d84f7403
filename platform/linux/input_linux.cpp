// Input state and cursor from the X server's current state (no grabs). Polled
// twenty times a second, so it talks XCB directly: the pointer and keymap
// queries of one sample go out together and cost one round trip. The sampler's
// state is refreshed only after XInput2 reported input on a connection of its
// own; between input events the state of the previous sample still holds.
#include "platform/platform_probes.h"
// Xlib after the probes' header: its None macro would hide SessionChange::None.
#include "platform/linux/x_input_events.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <xcb/xcb.h>

namespace {

// Left, middle and right; wheel "buttons" 4 and 5 are never held.
constexpr std::uint16_t held_button_mask =
    XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
constexpr int first_key_code = 8; // X key codes run 8..255, like the scanned virtual keys
constexpr int last_key_code = 255;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

bool any_key_in(const xcb_query_keymap_reply_t& keymap)
{
    for (int code = first_key_code; code <= last_key_code; ++code) {
        if (keymap.keys[code / 8] & (1 << (code % 8))) {
            return true; // the scan stops at the first key down
        }
    }
    return false;
}

} // namespace

struct InputMonitor::Impl {
    // The connection, opened by the first call on the polling thread and
    // reopened after the server went away or DISPLAY changed; null without one.
    xcb_connection_t* connection()
    {
        const char* display = std::getenv("DISPLAY");
        const std::string name = display ? display : "";
        if (conn && (xcb_connection_has_error(conn) || name != display_name)) {
            close();
        }
        if (!conn && !name.empty()) {
            int screen_number = 0;
            xcb_connection_t* opened = xcb_connect(name.c_str(), &screen_number);
            if (xcb_connection_has_error(opened)) {
                xcb_disconnect(opened); // xcb_connect never returns null; free the error object
                return nullptr;
            }
            auto screens = xcb_setup_roots_iterator(xcb_get_setup(opened));
            for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
                xcb_screen_next(&screens);
            }
            conn = opened;
            root = screens.data->root;
            display_name = name;
        }
        return conn;
    }

    void close()
    {
        if (conn) {
            xcb_disconnect(conn);
            conn = nullptr;
        }
    }

    xcb_connection_t* conn = nullptr;
    xcb_window_t root = 0;
    std::string display_name;

    XInputEvents events;        // opened by the first sample()
    std::optional<Sample> last; // the previous sample, while no input changed it
};

InputMonitor::InputMonitor() : impl_(new Impl) {}

InputMonitor::~InputMonitor()
{
    impl_->close();
    delete impl_;
}

std::pair<bool, bool> InputMonitor::check_input_state()
{
    xcb_connection_t* conn = impl_->connection();
    if (!conn) {
        return {false, false};
    }
    const auto pointer_cookie = xcb_query_pointer(conn, impl_->root);
    const auto keymap_cookie = xcb_query_keymap(conn);
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(conn, pointer_cookie, nullptr));
    const Reply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(conn, keymap_cookie, nullptr));
    return {pointer && (pointer->mask & held_button_mask) != 0, keymap && any_key_in(*keymap)};
}

bool InputMonitor::get_cursor_pos(CursorPosition& out)
{
    xcb_connection_t* conn = impl_->connection();
    if (!conn) {
        return false;
    }
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(conn, xcb_query_pointer(conn, impl_->root), nullptr));
    if (!pointer) {
        return false;
    }
    // root_x/root_y are valid even when the pointer is on another screen.
    out = {pointer->root_x, pointer->root_y};
    return true;
}

InputMonitor::Sample InputMonitor::sample()
{
    // Events first: input after this point is seen by the queries below or
    // marks the next sample.
    if (!impl_->events.take_input() && impl_->last) {
        return *impl_->last;
    }
    impl_->last.reset();
    Sample result;
    xcb_connection_t* conn = impl_->connection();
    if (!conn) {
        return result;
    }
    // One pointer query gives both the position and the buttons.
    const auto pointer_cookie = xcb_query_pointer(conn, impl_->root);
    const auto keymap_cookie = xcb_query_keymap(conn);
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(conn, pointer_cookie, nullptr));
    const Reply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(conn, keymap_cookie, nullptr));
    if (!pointer) {
        return result;
    }
    result.cursor_ok = true;
    result.cursor = {pointer->root_x, pointer->root_y};
    result.mouse_down = (pointer->mask & held_button_mask) != 0;
    result.key_down = keymap && any_key_in(*keymap);
    if (keymap && impl_->events.available()) {
        impl_->last = result;
    }
    return result;
}

bool InputMonitor::has_input_events()
{
    return impl_->events.available();
}

bool InputMonitor::wait_for_input()
{
    return impl_->events.wait();
}

void InputMonitor::interrupt_wait()
{
    impl_->events.interrupt();
}

bool InputMonitor::any_key_down()
{
    xcb_connection_t* conn = impl_->connection();
    if (!conn) {
        return false;
    }
    const Reply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(conn, xcb_query_keymap(conn), nullptr));
    return keymap && any_key_in(*keymap);
}

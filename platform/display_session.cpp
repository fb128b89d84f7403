#include "platform/display_session.h"

#include <cstdlib>
#include <string_view>

DisplaySession classify_display_session(const char* xdg_session_type, const char* wayland_display)
{
    const std::string_view type = xdg_session_type ? xdg_session_type : "";
    if (type == "wayland") {
        return DisplaySession::Wayland;
    }
    if (type == "x11") {
        return DisplaySession::Native; // e.g. a nested compositor in an X session
    }
    const bool wayland_socket = wayland_display && *wayland_display;
    return wayland_socket ? DisplaySession::Wayland : DisplaySession::Native;
}

DisplaySession detect_display_session()
{
    return classify_display_session(std::getenv("XDG_SESSION_TYPE"),
                                    std::getenv("WAYLAND_DISPLAY"));
}

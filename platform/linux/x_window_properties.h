#pragma once

#include "platform/linux/x_connection.h"

#include <optional>
#include <string>
#include <vector>

// Reads of the window properties the window probes need. Each read answers
// "absent" when the window or property does not exist or has another shape.
namespace x_properties {

// 32-bit items of a property of `type` (XA_WINDOW, XA_CARDINAL, ...).
std::optional<std::vector<unsigned long>> cardinals(XConnection& x, Window window,
                                                    const char* property, Atom type);

// The window's caption in UTF-8: _NET_WM_NAME, else WM_NAME in its encoding.
std::optional<std::string> caption(XConnection& x, Window window);

// The process id the client published in _NET_WM_PID, when it runs on this machine.
std::optional<long> local_pid(XConnection& x, Window window);

// The EWMH window manager's check window, when a live one publishes it.
bool has_ewmh_window_manager(XConnection& x);

// Whether the window manager lists `hint` (an EWMH atom name) in _NET_SUPPORTED.
bool manager_supports(XConnection& x, const char* hint);

} // namespace x_properties

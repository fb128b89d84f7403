#pragma once

#include <string>

// Texts of an XDG autostart entry (freedesktop.org Desktop Entry format, version 1.5).
namespace desktop_entry {

// One Exec argument: double-quoted, with ", `, $ and \ escaped inside the quotes
// and % doubled so it is never read as a field code.
std::string quote_exec_argument(const std::string& argument);

// A value of a string key: \, newline, tab and carriage return escaped, so
// the value stays on its line.
std::string escape_value(const std::string& value);

// The whole autostart entry that runs `executable` at logon under `name`.
std::string autostart_entry(const std::string& name, const std::string& executable);

} // namespace desktop_entry

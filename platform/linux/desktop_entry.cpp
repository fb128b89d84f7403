#include "platform/linux/desktop_entry.h"

namespace desktop_entry {

std::string quote_exec_argument(const std::string& argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        switch (c) {
        case '"':
        case '`':
        case '$':
        case '\\':
            quoted += '\\';
            quoted += c;
            break;
        case '%':
            quoted += "%%";
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string escape_value(const std::string& value)
{
    std::string escaped;
    for (const char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string autostart_entry(const std::string& name, const std::string& executable)
{
    // The Exec value is first un-escaped as a string, then split as a command
    // line, so the quoted argument goes through both escapings.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           escape_value(name) +
           "\n"
           "Exec=" +
           escape_value(quote_exec_argument(executable)) +
           "\n"
           // Once the program is uninstalled, desktops skip the entry instead of failing.
           "TryExec=" +
           escape_value(executable) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

} // namespace desktop_entry

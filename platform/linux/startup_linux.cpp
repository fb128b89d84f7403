// Start at logon on Linux desktops: an XDG autostart entry whose Exec is this
// very executable.
#include "platform/console_line.h"
#include "platform/linux/desktop_entry.h"
#include "platform/linux/process_name.h"
#include "platform/platform_probes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that is unset or
// not absolute (as the XDG base-directory rules say); absent without a home.
std::optional<fs::path> autostart_folder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config && fs::path(config).is_absolute()) {
        return fs::path(config) / "autostart";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return fs::path(home) / ".config" / "autostart";
    }
    return std::nullopt;
}

// The name becomes a file name: it must stay one path component.
bool is_plain_file_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

void write_file_atomically(const fs::path& target, const std::string& content)
{
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    fs::rename(temporary, target); // a reader never sees half an entry
}

} // namespace

bool set_windows_startup(bool enable, const std::string& app_name)
{
    const auto folder = autostart_folder();
    if (!folder) {
        return false; // no per-user configuration place at all
    }
    try {
        if (!is_plain_file_name(app_name)) {
            throw std::invalid_argument("invalid application name: " + app_name);
        }
        const fs::path entry = *folder / (app_name + ".desktop");
        if (enable) {
            const auto executable = own_executable_path();
            if (!executable) {
                throw std::runtime_error("cannot read the path of the running executable");
            }
            fs::create_directories(*folder);
            write_file_atomically(entry, desktop_entry::autostart_entry(app_name, *executable));
        } else {
            fs::remove(entry); // a missing entry is already the wanted state
        }
        return true;
    } catch (const std::exception& e) {
        print_console_line(std::string("Failed to set Windows startup: ") + e.what());
    }
    return false;
}

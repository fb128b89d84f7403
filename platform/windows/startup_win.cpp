// Start at logon: a REG_SZ value under the per-user Run key holding the
// quoted path of this executable.
#include "platform/console_line.h"
#include "platform/platform_probes.h"
#include "platform/windows/win_text.h"

#include <stdexcept>
#include <windows.h>

namespace {

constexpr const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class RegistryFailure final : public std::runtime_error {
public:
    RegistryFailure(LSTATUS status) : std::runtime_error(win_text::error_text(status)) {}
};

std::wstring own_executable_path()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw std::runtime_error(win_text::error_text(GetLastError()));
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2); // truncated: long paths beyond MAX_PATH
    }
}

} // namespace

bool set_windows_startup(bool enable, const std::string& app_name)
{
    try {
        const std::wstring value_name = win_text::to_wide(app_name);
        HKEY key = nullptr;
        // Created when missing: an uninstaller or a tidy-up tool may have removed the
        // emptied Run key, and registering must still work then.
        LSTATUS status = enable ? RegCreateKeyExW(HKEY_CURRENT_USER, run_key, 0, nullptr, 0,
                                                  KEY_SET_VALUE, nullptr, &key, nullptr)
                                : RegOpenKeyExW(HKEY_CURRENT_USER, run_key, 0, KEY_SET_VALUE, &key);
        if (!enable && status == ERROR_FILE_NOT_FOUND) {
            return true; // no Run key: nothing is registered, the wanted state
        }
        if (status != ERROR_SUCCESS) {
            throw RegistryFailure(status);
        }
        if (enable) {
            const std::wstring command = L"\"" + own_executable_path() + L"\"";
            const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
            status = RegSetValueExW(key, value_name.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(command.c_str()), bytes);
        } else {
            status = RegDeleteValueW(key, value_name.c_str());
            if (status == ERROR_FILE_NOT_FOUND) {
                status = ERROR_SUCCESS; // nothing registered is the wanted state
            }
        }
        const LSTATUS closed = RegCloseKey(key);
        if (status != ERROR_SUCCESS) {
            throw RegistryFailure(status);
        }
        if (closed != ERROR_SUCCESS) {
            throw RegistryFailure(closed);
        }
        return true;
    } catch (const std::exception& e) {
        print_console_line(std::string("Failed to set Windows startup: ") + e.what());
    } catch (...) {
        print_console_line("Failed to set Windows startup: unknown error");
    }
    return false;
}

#include "platform/linux/process_name.h"

#include <filesystem>
#include <system_error>

namespace {

std::optional<std::string> link_target(const std::string& link)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (error || target.empty()) {
        return std::nullopt;
    }
    return target.string();
}

} // namespace

std::optional<std::string> executable_name_of(long pid)
{
    if (pid <= 0) {
        return std::nullopt;
    }
    const auto target = link_target("/proc/" + std::to_string(pid) + "/exe");
    if (!target) {
        return std::nullopt;
    }
    std::string name = std::filesystem::path(*target).filename().string();
    // A replaced or deleted binary still names the process that runs it.
    constexpr std::string_view deleted = " (deleted)";
    if (name.size() > deleted.size() && name.ends_with(deleted)) {
        name.resize(name.size() - deleted.size());
    }
    if (name.empty()) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> own_executable_path()
{
    return link_target("/proc/self/exe");
}

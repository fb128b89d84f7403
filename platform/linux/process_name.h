#pragma once

#include <optional>
#include <string>

// File name of the executable of process `pid` (from /proc/<pid>/exe);
// absent when the process is gone or may not be inspected.
std::optional<std::string> executable_name_of(long pid);

// Full path of this process's own executable; absent when it cannot be read.
std::optional<std::string> own_executable_path();

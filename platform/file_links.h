#pragma once

#include <string>

// Whether `path` (UTF-8) is itself a link to somewhere else: a symbolic link
// on Linux (lstat), any reparse point on Windows (symbolic link, junction,
// mount point). False when nothing is there. Links inside the path are not
// looked at.
bool is_file_link(const std::string& path);

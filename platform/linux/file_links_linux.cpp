#include "platform/file_links.h"

#include <sys/stat.h>

bool is_file_link(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

#include "platform/file_links.h"
#include "platform/windows/win_text.h"

#include <stdexcept>
#include <windows.h>

bool is_file_link(const std::string& path)
{
    std::wstring wide;
    try {
        wide = win_text::to_wide(path);
    } catch (const std::runtime_error&) {
        return false; // no such name can exist
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

#pragma once

#include <string>
#include <windows.h>

// Text conversions between Win32 (UTF-16) and the probes' UTF-8.
namespace win_text {

// UTF-8 of the first `length` UTF-16 units of `text`.
std::string to_utf8(const wchar_t* text, int length);

// UTF-16 of a UTF-8 text; throws std::runtime_error when it is not valid UTF-8.
std::wstring to_wide(const std::string& text);

// "[WinError <code>] <system message>" for a GetLastError value.
std::string error_text(DWORD code);

// The file name part of a Windows path ("C:\\x\\agent.exe" → "agent.exe").
std::wstring file_name_part(const std::wstring& path);

} // namespace win_text

#include "platform/console_line.h"

#include <cstdio>

void print_console_line(const std::string& line)
{
    // One locked stdio write per line, so lines of several threads never interleave.
    const std::string text = line + '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

#include "platform/console_line.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<ConsoleLineSink> console_sink{nullptr};

} // namespace

void print_console_line(const std::string& line)
{
    // One locked stdio write per line, so lines of several threads never interleave.
    const std::string text = line + '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (const ConsoleLineSink sink = console_sink.load()) {
        sink(line);
    }
}

void set_console_line_sink(ConsoleLineSink sink)
{
    console_sink.store(sink);
}

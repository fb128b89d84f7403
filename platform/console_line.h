#pragma once

#include <string>

// Writes one diagnostic line of the probes, the windows and the tracking
// controller to standard output and flushes it, so the line is visible at once
// even when output goes to a pipe; then hands it to the console line sink, if
// one is set.
void print_console_line(const std::string& line);

// Receives every console line after it was printed; called on the printing
// thread, so it must be thread-safe.
using ConsoleLineSink = void (*)(const std::string& line);

// Sets the sink (nullptr: none). The log sets one so that console lines also
// reach the log file: a GUI program on Windows has no standard output.
void set_console_line_sink(ConsoleLineSink sink);

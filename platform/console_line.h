#pragma once

#include <string>

// Writes one diagnostic line of the probes to standard output and flushes it,
// so the line is visible at once even when output goes to a pipe.
void print_console_line(const std::string& line);

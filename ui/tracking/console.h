#pragma once

#include <QString>

// Writes one console line of the window and the tracking controller to
// standard output and flushes it, so the line is seen even if the process
// ends right after.
void console_line(const QString& line);

#pragma once

#include <QString>

// Writes one console line of the window and the tracking controller to
// standard output and flushes it, so the line is seen even if the process
// ends right after; once the log is set up, the line also goes to its file.
void console_line(const QString& line);

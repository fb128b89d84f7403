#pragma once

#include <QFont>

// The agent's process entry: single-instance guard, application set-up,
// splash, warm-up, the modal sign-in dialog and then the main window's event
// loop. Returns the process's exit code: 0 for a second instance or when the
// sign-in dialog ends without a main window, 1 when the main window could not
// be created after sign-in, else the event loop's return code.
int run_agent(int argc, char** argv);

// Before the application exists: Qt's scaling for high-density screens, at
// the screen's own factor (125 % and 150 % unrounded).
void use_screen_scaling();

// "Segoe UI" 12 pt, antialiased; the platform's sans-serif where it is missing.
QFont application_font();

#pragma once

class QWidget;

// Brings a top-level window in front of other applications: restored if
// minimised, shown, raised and activated. On Windows it first asks the system
// directly (ShowWindow restore, SetForegroundWindow; errors ignored).
void bring_window_to_front(QWidget* window);

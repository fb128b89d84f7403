#pragma once

class QWidget;

// Shrinks a top-level window (and its minimum size) to the available area of
// its screen, leaving room for the window manager's title bar, and centres it
// there, so that no part of it opens off-screen on a small or scaled display.
void fit_on_screen(QWidget& window);

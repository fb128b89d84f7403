#pragma once

class QWidget;

// The frameless dialogs draw a rounded card with a soft shadow on a
// translucent window. That needs a compositing manager; without one (plain
// X11 window managers, many remote desktops) the translucent parts show
// black. Then the window is instead cut to the card's rounded outline: the
// same card and corners, opaque, without the shadow.
void make_translucent_or_masked(QWidget& window, QWidget& card, int corner_radius);

#include "xtest_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>

namespace {
Display* dpy(void* d)
{
    return static_cast<Display*>(d);
}
} // namespace

XTestInput::XTestInput() : display_(XOpenDisplay(nullptr)) {}

XTestInput::~XTestInput()
{
    if (!display_) {
        return;
    }
    if (shift_down_) {
        press_shift(false);
    }
    for (int b = 1; b <= 5; ++b) {
        if (buttons_down_ & (1 << b)) {
            press_button(b, false);
        }
    }
    XCloseDisplay(dpy(display_));
}

void XTestInput::press_shift(bool down)
{
    XTestFakeKeyEvent(dpy(display_), XKeysymToKeycode(dpy(display_), XK_Shift_L), down, 0);
    XSync(dpy(display_), False);
    shift_down_ = down;
}

void XTestInput::press_button(int button, bool down)
{
    XTestFakeButtonEvent(dpy(display_), static_cast<unsigned>(button), down, 0);
    XSync(dpy(display_), False);
    buttons_down_ = down ? (buttons_down_ | (1 << button)) : (buttons_down_ & ~(1 << button));
}

void XTestInput::move_to(int x, int y)
{
    XTestFakeMotionEvent(dpy(display_), -1, x, y, 0);
    XSync(dpy(display_), False);
}

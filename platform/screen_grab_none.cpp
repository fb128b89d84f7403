// Platforms without a shared-memory grab: callers take their portable path.
#include "platform/screen_grab.h"

struct ScreenGrabber::Impl {};

ScreenGrabber::ScreenGrabber() : impl_(nullptr) {}

ScreenGrabber::~ScreenGrabber() = default;

bool ScreenGrabber::grab(int, int, int, int, ScreenFrame&)
{
    return false;
}

void ScreenGrabber::release() {}

ScreenGrabber& ScreenGrabber::for_this_thread()
{
    // Without a fast path the grabber holds nothing, so one serves every
    // thread. (A thread_local with a destructor is unsafe with MinGW's
    // emulated TLS: its storage is freed before the destructor runs.)
    static ScreenGrabber grabber;
    return grabber;
}

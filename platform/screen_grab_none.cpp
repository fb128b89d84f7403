// Platforms without a shared-memory grab: callers take their portable path.
#include "platform/screen_grab.h"

struct ScreenGrabber::Impl {};

ScreenGrabber::ScreenGrabber() : impl_(nullptr) {}

ScreenGrabber::~ScreenGrabber() = default;

bool ScreenGrabber::grab(int, int, int, int, ScreenFrame&)
{
    return false;
}

ScreenGrabber& ScreenGrabber::for_this_thread()
{
    thread_local ScreenGrabber grabber;
    return grabber;
}

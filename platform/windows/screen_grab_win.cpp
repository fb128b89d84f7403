// The screen through GDI: BitBlt from the screen's device context into a
// 32-bit top-down DIB section that the grabber keeps until release(). Screen
// DCs may be taken on any thread, so the capture thread grabs on its own. The
// process is per-monitor DPI aware (its manifest): the coordinates are the
// device pixels the caller passes.
#include "platform/screen_grab.h"

#include <windows.h>

struct ScreenGrabber::Impl {
    HBITMAP bitmap = nullptr;
    void* bits = nullptr;
    int width = 0;
    int height = 0;

    ~Impl() { release(); }

    void release()
    {
        if (bitmap) {
            DeleteObject(bitmap);
        }
        bitmap = nullptr;
        bits = nullptr;
        width = 0;
        height = 0;
    }

    // A DIB of the size asked for, kept from the previous grab when it fits.
    bool make_bitmap(HDC screen, int w, int h)
    {
        if (bitmap && width == w && height == h) {
            return true;
        }
        release();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h; // top-down: row 0 first, as QImage has it
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap || !bits) {
            release();
            return false;
        }
        width = w;
        height = h;
        return true;
    }
};

ScreenGrabber::ScreenGrabber() : impl_(new Impl) {}

ScreenGrabber::~ScreenGrabber()
{
    delete impl_;
}

bool ScreenGrabber::grab(int x, int y, int width, int height, ScreenFrame& out)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return false;
    }
    bool ok = false;
    if (impl_->make_bitmap(screen, width, height)) {
        if (HDC memory = CreateCompatibleDC(screen)) {
            const HGDIOBJ previous = SelectObject(memory, impl_->bitmap);
            // CAPTUREBLT: layered windows (menus, tooltips) are in the picture too.
            ok = BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY | CAPTUREBLT) != 0;
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
    }
    ReleaseDC(nullptr, screen);
    GdiFlush(); // the pixels are in the DIB before anyone reads them
    if (!ok) {
        return false;
    }
    out.pixels = static_cast<const std::uint32_t*>(impl_->bits);
    out.width = width;
    out.height = height;
    out.bytes_per_line = width * 4;
    return true;
}

void ScreenGrabber::release()
{
    impl_->release();
}

ScreenGrabber& ScreenGrabber::for_this_thread()
{
    // Never destroyed: a thread_local with a destructor is unsafe with
    // MinGW's emulated TLS (its storage is freed before the destructor
    // runs). Callers give the bitmap back after each grab, so a thread that
    // ends leaves a few bytes.
    thread_local ScreenGrabber* grabber = nullptr;
    if (!grabber) {
        grabber = new ScreenGrabber;
    }
    return *grabber;
}

// The GDI screen grab: a window painted in two colours is read back where it
// is on the screen, top half above bottom half, from the thread that painted
// it and from another one, and again after the bitmap was given back.
#include "platform/screen_grab.h"
#include "win_test_support.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>
#include <windows.h>

namespace {

constexpr COLORREF top_colour = RGB(200, 30, 90);
constexpr COLORREF bottom_colour = RGB(20, 160, 240);

// 0xRRGGBB of a COLORREF, as the grab's pixels hold it below the top byte.
std::uint32_t rgb_of(COLORREF colour)
{
    return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) |
           GetBValue(colour);
}

// The window's client area in screen pixels, painted: top half, bottom half.
RECT paint_halves(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    RECT top = client;
    top.bottom = client.bottom / 2;
    RECT bottom = client;
    bottom.top = client.bottom / 2;
    HBRUSH top_brush = CreateSolidBrush(top_colour);
    HBRUSH bottom_brush = CreateSolidBrush(bottom_colour);
    FillRect(dc, &top, top_brush);
    FillRect(dc, &bottom, bottom_brush);
    DeleteObject(top_brush);
    DeleteObject(bottom_brush);
    ReleaseDC(window, dc);
    GdiFlush();
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

struct Sample {
    bool grabbed = false;
    std::uint32_t top = 0;
    std::uint32_t bottom = 0;
    int width = 0;
    int height = 0;
};

// Grabs `area` through the calling thread's grabber; the pixels a quarter
// from the top and a quarter from the bottom, in the middle of the row.
Sample grab_sample(const RECT& area)
{
    ScreenGrabber& grabber = ScreenGrabber::for_this_thread();
    ScreenFrame frame;
    Sample sample;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    sample.grabbed = grabber.grab(area.left, area.top, width, height, frame);
    if (sample.grabbed) {
        const auto pixel = [&](int y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const unsigned char*>(frame.pixels) + y * frame.bytes_per_line);
            return row[frame.width / 2] & 0xffffffu;
        };
        sample.width = frame.width;
        sample.height = frame.height;
        sample.top = pixel(frame.height / 4);
        sample.bottom = pixel(frame.height * 3 / 4);
    }
    grabber.release();
    return sample;
}

struct ThreadCase {
    const char* name;
    bool other_thread;
};

void PrintTo(const ThreadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenGrabWin : public ::testing::TestWithParam<ThreadCase> {};

} // namespace

TEST_P(ScreenGrabWin, ReadsThePaintedWindowWhereItIs)
{
    win_test::TestWindow window(L"Grab target", true, WS_EX_TOPMOST);
    ASSERT_TRUE(window.handle()) << "CreateWindowExW failed (no display?)";
    ASSERT_TRUE(window.raise_to_top());
    win_test::pump_messages_for(200);
    const RECT area = paint_halves(window.handle());
    // The window's surface reaches the screen when the system flushes it.
    for (int i = 0; i < 100 && grab_sample(area).top != rgb_of(top_colour); ++i) {
        win_test::pump_messages_for(50);
    }

    for (int round = 0; round < 2; ++round) { // the second after the bitmap went back
        SCOPED_TRACE(round);
        Sample sample;
        if (GetParam().other_thread) {
            std::thread([&] { sample = grab_sample(area); }).join();
        } else {
            sample = grab_sample(area);
        }
        ASSERT_TRUE(sample.grabbed);
        EXPECT_EQ(sample.width, area.right - area.left);
        EXPECT_EQ(sample.height, area.bottom - area.top);
        EXPECT_EQ(sample.top, rgb_of(top_colour));
        EXPECT_EQ(sample.bottom, rgb_of(bottom_colour));
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, ScreenGrabWin,
                         ::testing::Values(ThreadCase{"painting_thread", false},
                                           ThreadCase{"other_thread", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenGrabWinArea, EmptyAreaIsRefused)
{
    ScreenFrame frame;
    EXPECT_FALSE(ScreenGrabber::for_this_thread().grab(0, 0, 0, 10, frame));
    EXPECT_FALSE(ScreenGrabber::for_this_thread().grab(0, 0, 10, -1, frame));
}

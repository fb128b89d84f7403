// The foreground and open-window probes against real top-level windows that
// the test creates in its own process.

#include "platform/platform_probes.h"
#include "win_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using win_test::TestWindow;

namespace {

// Captions carry the process id so that windows of another run never match,
// and non-ASCII text so that the UTF-8 conversion is checked.
std::wstring caption(const wchar_t* what)
{
    return L"Agent probe \u00fc\u2713 " + std::to_wstring(GetCurrentProcessId()) + L" " + what;
}

// The probe's entries whose titles are among `titles`, in the probe's order.
std::vector<WindowDescription> only_titles(const std::vector<WindowDescription>& all,
                                           const std::vector<std::string>& titles)
{
    std::vector<WindowDescription> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const auto& w) {
        return std::find(titles.begin(), titles.end(), w.title) != titles.end();
    });
    return out;
}

// Titles of the given windows in the order EnumWindows visits them now.
std::vector<std::string> enumeration_order(const std::vector<const TestWindow*>& windows)
{
    struct Walk {
        const std::vector<const TestWindow*>* windows;
        std::vector<std::string> titles;
    } walk{&windows, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM p) -> BOOL {
            auto* w = reinterpret_cast<Walk*>(p);
            for (const TestWindow* t : *w->windows) {
                if (t->handle() == hwnd) {
                    wchar_t text[256] = {};
                    GetWindowTextW(hwnd, text, 256);
                    w->titles.push_back(win_test::to_utf8(text));
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.titles;
}

bool bring_to_front(HWND hwnd)
{
    SetForegroundWindow(hwnd);
    win_test::pump_messages();
    return GetForegroundWindow() == hwnd;
}

TEST(ActiveWindowWin, ForegroundCaptionAndExecutableName)
{
    const std::wstring first = caption(L"first");
    const std::wstring second = caption(L"second");
    TestWindow a(first, true);
    TestWindow b(second, true);
    ASSERT_TRUE(a.handle() && b.handle()) << "CreateWindowExW failed (no display?)";

    // Windows may refuse SetForegroundWindow to a process that does not own the
    // foreground (e.g. started from a console in the background); the probe
    // can only be checked against a foreground window this test controls.
    for (const TestWindow* w : {&a, &b, &a}) {
        if (!bring_to_front(w->handle()))
            GTEST_SKIP() << "this check needs a desktop that lets a test window take the "
                            "foreground; this one refused";
        const WindowDescription info = get_active_window_info();
        EXPECT_EQ(info.title, win_test::to_utf8(w == &a ? first : second));
        EXPECT_EQ(info.app, win_test::own_exe_name());
    }
}

TEST(ActiveWindowWin, EmptyCaptionIsReportedAsEmptyText)
{
    TestWindow w(L"", true);
    ASSERT_TRUE(w.handle());
    if (!bring_to_front(w.handle()))
        GTEST_SKIP() << "this check needs a desktop that lets a test window take the "
                        "foreground; this one refused";
    const WindowDescription info = get_active_window_info();
    EXPECT_EQ(info.title, "");
    EXPECT_EQ(info.app, win_test::own_exe_name());
}

TEST(ActiveWindowWin, LongCaptionIsReadWhole)
{
    const std::wstring long_caption = caption(L"") + std::wstring(600, L'\u00e9');
    TestWindow w(long_caption, true);
    ASSERT_TRUE(w.handle());
    if (!bring_to_front(w.handle()))
        GTEST_SKIP() << "this check needs a desktop that lets a test window take the "
                        "foreground; this one refused";
    EXPECT_EQ(get_active_window_info().title, win_test::to_utf8(long_caption));
}

TEST(ActiveWindowWin, NoForegroundWindowGivesUnknownForBoth)
{
    {
        TestWindow w(caption(L"closed"), true);
        ASSERT_TRUE(w.handle());
        bring_to_front(w.handle());
    }
    // Wine leaves no foreground window once the foreground one is destroyed;
    // Windows usually activates another window instead.
    if (GetForegroundWindow() != nullptr)
        GTEST_SKIP() << "this check needs a desktop that leaves no foreground window when "
                        "the foreground one closes (Wine does); this one activated another";
    EXPECT_EQ(get_active_window_info(), (WindowDescription{"Unknown", "Unknown"}));
}

TEST(OpenWindowsWin, ListsVisibleCaptionedWindowsInEnumerationOrder)
{
    const std::wstring alpha = caption(L"alpha");
    const std::wstring hidden = caption(L"hidden");
    const std::wstring delta = caption(L"delta");
    TestWindow a(alpha, true);
    TestWindow h(hidden, false);
    TestWindow untitled(L"", true);
    TestWindow d(delta, true);
    ASSERT_TRUE(a.handle() && h.handle() && untitled.handle() && d.handle());

    const std::vector<std::string> ours = {win_test::to_utf8(alpha), win_test::to_utf8(hidden),
                                           win_test::to_utf8(delta)};
    const std::string exe = win_test::own_exe_name();

    // Two different stacking orders: the list follows the system's order each time.
    std::vector<std::vector<std::string>> seen;
    for (const TestWindow* top : {&a, &d}) {
        ASSERT_TRUE(top->raise_to_top());
        const std::vector<std::string> expected = enumeration_order({&a, &d});
        ASSERT_EQ(expected.size(), 2u);

        const std::vector<WindowDescription> all = get_all_open_windows();
        const std::vector<WindowDescription> listed = only_titles(all, ours);
        ASSERT_EQ(listed.size(), 2u) << "the hidden window must not be listed, the others once";
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].title, expected[i]);
            EXPECT_EQ(listed[i].app, exe);
        }
        for (const WindowDescription& w : all)
            EXPECT_FALSE(w.title.empty()) << "caption-less window listed (app " << w.app << ")";
        seen.push_back(expected);
    }
    EXPECT_NE(seen[0], seen[1]) << "raising a window did not change the order; test is blind";
}

TEST(OpenWindowsWin, WindowHiddenLaterDisappearsFromTheList)
{
    const std::wstring title = caption(L"later hidden");
    TestWindow w(title, true);
    ASSERT_TRUE(w.handle());
    const std::vector<std::string> ours = {win_test::to_utf8(title)};

    EXPECT_EQ(only_titles(get_all_open_windows(), ours).size(), 1u);
    ShowWindow(w.handle(), SW_HIDE);
    win_test::pump_messages();
    EXPECT_TRUE(only_titles(get_all_open_windows(), ours).empty());
}

TEST(WindowOwnerWin, WindowOfAnotherProcessIsNamedAfterThatProcess)
{
    const std::wstring title = caption(L"companion");
    win_test::HeldCompanion other(L"window", title);
    ASSERT_TRUE(other.started());
    const WindowDescription expected{win_test::to_utf8(title), "probe_companion.exe"};

    const std::vector<WindowDescription> listed =
        only_titles(get_all_open_windows(), {expected.title});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], expected);

    HWND hwnd = FindWindowW(L"AgentProbeCompanionWindow", title.c_str());
    ASSERT_NE(hwnd, nullptr);
    if (!bring_to_front(hwnd))
        GTEST_SKIP() << "this check needs a desktop that lets the companion's window take "
                        "the foreground; this one refused";
    EXPECT_EQ(get_active_window_info(), expected);
}

} // namespace

// Foreground and open-window probes against real X windows, with and
// without a window manager.
#include "platform/platform_probes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
// Xlib last: its None macro would hide SessionChange::None and GoogleTest's None.
#include "x_test_desktop.h"

#include <algorithm>
#include <ostream>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

void PrintTo(const WindowDescription& window, std::ostream* out)
{
    *out << "{\"" << window.title << "\", \"" << window.app << "\"}";
}

namespace {

using testing::ElementsAre;

const unsigned long self_pid = static_cast<unsigned long>(::getpid());

WindowDescription described(const std::string& title, const std::string& app)
{
    return {title, app};
}

bool lists(const std::string& title)
{
    for (const auto& window : get_all_open_windows()) {
        if (window.title == title) {
            return true;
        }
    }
    return false;
}

// Root-window EWMH properties a test sets by hand; removed again afterwards.
constexpr const char* ewmh_root_properties[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW",
                                                "_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING"};

class WindowProbesWithoutManager : public testing::Test {
protected:
    void TearDown() override
    {
        for (const char* property : ewmh_root_properties) {
            desktop.delete_property(desktop.root(), property);
        }
        XSetInputFocus(desktop.display(), PointerRoot, RevertToPointerRoot, CurrentTime);
        desktop.sync();
    }

    void focus(Window window)
    {
        XSetInputFocus(desktop.display(), window, RevertToPointerRoot, CurrentTime);
        desktop.sync();
    }

    XTestDesktop desktop;
};

TEST_F(WindowProbesWithoutManager, ForegroundFollowsTheInputFocus)
{
    const Window editor = desktop.create_window({"Editor — Ünïcode ⏱", {}, self_pid});
    const Window legacy = desktop.create_window({{}, "Caf\xe9 legacy", {}});

    focus(editor);
    EXPECT_EQ(get_active_window_info(), described("Editor — Ünïcode ⏱", own_executable_name()));

    // No pid published: the owner cannot be named.
    focus(legacy);
    EXPECT_EQ(get_active_window_info(), described("Café legacy", "System"));
}

TEST_F(WindowProbesWithoutManager, FocusOnAChildWidgetReportsItsTopLevelWindow)
{
    const Window top = desktop.create_window({"Top level", {}, self_pid});
    const Window child = XCreateSimpleWindow(desktop.display(), top, 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(desktop.display(), child);
    desktop.sync();

    focus(child);
    EXPECT_EQ(get_active_window_info(), described("Top level", own_executable_name()));
}

TEST_F(WindowProbesWithoutManager, NoFocusedWindowIsUnknown)
{
    desktop.create_window({"Unfocused", {}, self_pid});
    for (const Window focus_target : {static_cast<Window>(PointerRoot), desktop.root()}) {
        focus(focus_target);
        EXPECT_EQ(get_active_window_info(), described("Unknown", "Unknown"));
    }
}

TEST_F(WindowProbesWithoutManager, ListsShownCaptionedWindowsTopmostFirst)
{
    const Window alpha = desktop.create_window({"Alpha", {}, self_pid});
    desktop.create_window({"Hidden", {}, self_pid, /*mapped=*/false});
    desktop.create_window({{}, {}, self_pid}); // no caption at all
    desktop.create_window({"", {}, self_pid}); // an empty caption
    desktop.create_window({"Ghost", {}, impossible_pid()});
    desktop.create_window({{}, "Beta", {}});

    EXPECT_THAT(get_all_open_windows(),
                ElementsAre(described("Beta", "Unknown"), described("Ghost", "Unknown"),
                            described("Alpha", own_executable_name())));

    XRaiseWindow(desktop.display(), alpha);
    desktop.sync();
    EXPECT_EQ(get_all_open_windows().front(), described("Alpha", own_executable_name()));
}

TEST_F(WindowProbesWithoutManager, CaptionPrefersUtf8NameAndDecodesLegacyName)
{
    struct Case {
        std::optional<std::string> net_wm_name;
        std::optional<std::string> wm_name;
        std::string expected;
    };
    const Case cases[] = {
        {"Straße ✓ 日本", {}, "Straße ✓ 日本"},
        {"Modern", "Legacy", "Modern"},
        {{}, "Caf\xe9 na\xefve", "Café naïve"}, // WM_NAME as Latin-1 STRING
        {"", "Fallback", "Fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Window window = desktop.create_window({c.net_wm_name, c.wm_name, self_pid});
        EXPECT_EQ(get_all_open_windows().front(), described(c.expected, own_executable_name()));
        desktop.destroy_window(window);
    }
}

TEST_F(WindowProbesWithoutManager, PropertiesLeftByAManagerThatIsGoneAreIgnored)
{
    const Window gone = desktop.create_window({"Old manager", {}, {}});
    const Window window = desktop.create_window({"Still here", {}, self_pid});
    desktop.set_window_list(desktop.root(), "_NET_SUPPORTING_WM_CHECK", {gone});
    desktop.set_window_list(desktop.root(), "_NET_ACTIVE_WINDOW", {gone});
    desktop.set_window_list(desktop.root(), "_NET_CLIENT_LIST", {});
    desktop.destroy_window(gone);

    focus(window);
    EXPECT_EQ(get_active_window_info(), described("Still here", own_executable_name()));
    EXPECT_THAT(get_all_open_windows(),
                ElementsAre(described("Still here", own_executable_name())));
}

TEST_F(WindowProbesWithoutManager, WindowsThatVanishedAfterBeingListedAreSkipped)
{
    // A live-looking manager whose lists still name a destroyed window: every
    // request about it fails with BadWindow, which must not end the process.
    const Window check = desktop.create_window({{}, {}, {}, /*mapped=*/false});
    desktop.set_window_list(check, "_NET_SUPPORTING_WM_CHECK", {check});
    desktop.set_window_list(desktop.root(), "_NET_SUPPORTING_WM_CHECK", {check});
    const Window alive = desktop.create_window({"Alive", {}, self_pid});
    const Window dead = desktop.create_window({"Dead", {}, self_pid});
    desktop.set_window_list(desktop.root(), "_NET_CLIENT_LIST_STACKING", {alive, dead});
    desktop.set_window_list(desktop.root(), "_NET_ACTIVE_WINDOW", {dead});
    desktop.destroy_window(dead);

    EXPECT_THAT(get_all_open_windows(), ElementsAre(described("Alive", own_executable_name())));
    EXPECT_EQ(get_active_window_info(), described("Unknown", "Unknown"));
}

// Under openbox, a real EWMH window manager: clients are reparented into
// frames and the manager publishes the active window and client lists.
// A compositing manager is whoever owns _NET_WM_CM_S<screen>; a plain
// desktop has none, and one that goes away takes the answer with it.
TEST_F(WindowProbesWithoutManager, CompositingManagerIsTheOwnerOfTheCmSelection)
{
    EXPECT_FALSE(compositing_manager_running());
    const Window owner = desktop.create_window({{}, {}, {}, /*mapped=*/false});
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(desktop.display()));
    const Atom selection = XInternAtom(desktop.display(), name.c_str(), False);
    XSetSelectionOwner(desktop.display(), selection, owner, CurrentTime);
    desktop.sync();
    EXPECT_TRUE(compositing_manager_running());
    XSetSelectionOwner(desktop.display(), selection, None, CurrentTime);
    desktop.sync();
    EXPECT_FALSE(compositing_manager_running());
}

class WindowProbesUnderManager : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        manager_desktop = new XTestDesktop;
        manager = new TestWindowManager(*manager_desktop);
    }

    static void TearDownTestSuite()
    {
        delete manager;
        delete manager_desktop;
    }

    void SetUp() override { ASSERT_TRUE(manager->ready()) << "openbox did not start"; }

    // Asks the manager to activate `window` once it manages it, as a pager
    // would, until the manager reports it active.
    void activate(Window window)
    {
        const auto listed = [&](const char* property) {
            const auto items = desktop.window_list(desktop.root(), property);
            return std::find(items.begin(), items.end(), window) != items.end();
        };
        ASSERT_TRUE(desktop.wait_until([&] { return listed("_NET_CLIENT_LIST"); }));
        bool active = false;
        for (int attempt = 0; attempt < 10 && !active; ++attempt) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = desktop.atom("_NET_ACTIVE_WINDOW");
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2; // source: a pager, which the manager obeys
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(desktop.display(), desktop.root(), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &event);
            active = desktop.wait_until([&] { return listed("_NET_ACTIVE_WINDOW"); },
                                        std::chrono::milliseconds(500));
        }
        ASSERT_TRUE(active) << "openbox did not activate the window";
    }

    static XTestDesktop* manager_desktop;
    static TestWindowManager* manager;
    XTestDesktop desktop;
};

XTestDesktop* WindowProbesUnderManager::manager_desktop = nullptr;
TestWindowManager* WindowProbesUnderManager::manager = nullptr;

TEST_F(WindowProbesUnderManager, NoActiveWindowIsUnknown)
{
    EXPECT_TRUE(desktop.wait_until([] { return get_all_open_windows().empty(); }));
    EXPECT_EQ(get_active_window_info(), described("Unknown", "Unknown"));
}

TEST_F(WindowProbesUnderManager, ForegroundIsTheManagersActiveClient)
{
    // One window at a time: the manager also focuses each window it maps.
    const Window report = desktop.create_window({"Report — Ü", {}, self_pid});
    activate(report);
    EXPECT_EQ(get_active_window_info(), described("Report — Ü", own_executable_name()));

    const Window ghost = desktop.create_window({"Ghost owner", {}, impossible_pid()});
    activate(ghost);
    EXPECT_EQ(get_active_window_info(), described("Ghost owner", "System"));

    activate(report);
    EXPECT_EQ(get_active_window_info(), described("Report — Ü", own_executable_name()));
}

TEST_F(WindowProbesUnderManager, ListsManagedClientsNotFramesHiddenOrCaptionless)
{
    const Window report = desktop.create_window({"Report", {}, self_pid});
    desktop.create_window({"Hidden", {}, self_pid, /*mapped=*/false});
    desktop.create_window({{}, {}, self_pid});
    desktop.create_window({"Ghost", {}, impossible_pid()});
    ASSERT_TRUE(desktop.wait_until([] { return get_all_open_windows().size() == 2; }));

    EXPECT_THAT(get_all_open_windows(),
                testing::UnorderedElementsAre(described("Report", own_executable_name()),
                                              described("Ghost", "Unknown")));

    activate(report); // the manager raises the window it activates
    EXPECT_TRUE(desktop.wait_until([] {
        return get_all_open_windows().front() == described("Report", own_executable_name());
    }));
}

TEST_F(WindowProbesUnderManager, MinimisedWindowsAreStillOpen)
{
    const Window report = desktop.create_window({"Minimised report", {}, self_pid});
    ASSERT_TRUE(desktop.wait_until([] { return lists("Minimised report"); }));

    XIconifyWindow(desktop.display(), report, DefaultScreen(desktop.display()));
    const Atom wm_state = desktop.atom("WM_STATE");
    ASSERT_TRUE(desktop.wait_until([&] {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool iconic = false;
        if (XGetWindowProperty(desktop.display(), report, wm_state, 0, 2, False, wm_state, &type,
                               &format, &items, &after, &data) == Success &&
            data && items >= 1) {
            iconic = *reinterpret_cast<const unsigned long*>(data) == IconicState;
        }
        if (data) {
            XFree(data);
        }
        return iconic;
    }));
    EXPECT_TRUE(lists("Minimised report"));
}

} // namespace

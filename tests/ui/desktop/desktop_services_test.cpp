// The Linux desktop services as the window sees them, per session: which
// probes exist on X11 and on Wayland, the process-end watcher they hand out,
// and desktop() answering with what a test installed.
#include "tests/support/fake_desktop.h"
#include "ui/desktop/desktop_services.h"
#include "ui/desktop/process_end_watcher.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QWidget>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct SessionCase {
    const char* name;
    DisplaySession session;
    bool global_input;
    bool window_facts;    // active window named, open windows listed
    bool own_grab;        // screenshots through the desktop rather than the X server
    const char* sentence; // how the live-probes sentence starts
};

void PrintTo(const SessionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SessionProbes : public ::testing::TestWithParam<SessionCase> {};

} // namespace

TEST_P(SessionProbes, OfferWhatTheSessionShows)
{
    const SessionCase c = GetParam();
    const std::unique_ptr<DesktopServices> services = make_desktop_services(c.session);

    EXPECT_EQ(services->global_input(), c.global_input);
    EXPECT_EQ(services->open_windows().has_value(), c.window_facts);
    // The X server's answer where it sees the windows, else none.
    const WindowDescription active = services->active_window();
    const WindowDescription expected =
        c.window_facts ? get_active_window_info() : WindowDescription{"Unknown", "Unknown"};
    EXPECT_EQ(active.title, expected.title);
    EXPECT_EQ(active.app, expected.app);
    EXPECT_EQ(static_cast<bool>(services->screen_grab()), c.own_grab);
    EXPECT_FALSE(services->screenshots_refused()) << "nothing refused before a grab";
    EXPECT_TRUE(services->live_probes().startsWith(QLatin1String(c.sentence)))
        << services->live_probes().toStdString();
    // An X11 reading is always an answer; a Wayland one with no idle service
    // on the test's bus is not.
    services->idle_seconds();
    EXPECT_EQ(services->idle_unavailable(), c.session == DisplaySession::Wayland);
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionProbes,
                         ::testing::Values(SessionCase{"x11", DisplaySession::Native, true, true,
                                                       false, "X11 desktop: "},
                                           SessionCase{"wayland", DisplaySession::Wayland, false,
                                                       false, true, "Wayland desktop: "}),
                         [](const auto& info) { return std::string(info.param.name); });

// SIGHUP (a closed terminal) while the watcher lives is an orderly quit
// request, delivered through the event loop; once it is gone the default
// handler is back.
TEST(ProcessEndWatching, TurnsASignalIntoARequestAndPutsTheDefaultBack)
{
    const std::unique_ptr<DesktopServices> services = make_desktop_services(DisplaySession::Native);
    {
        const std::unique_ptr<ProcessEndWatcher> watcher = services->watch_process_end();
        QSignalSpy requests(watcher.get(), &ProcessEndWatcher::end_requested);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        ASSERT_TRUE(requests.wait(5000));
        ASSERT_EQ(requests.count(), 1);
        EXPECT_EQ(requests.first().first().toInt(), SIGHUP);
    }
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// desktop() answers with the installed services, and with the real ones of
// this session once none is installed.
TEST(Desktop, AnswersWithTheInstalledServices)
{
    if (detect_display_session() != DisplaySession::Native) {
        GTEST_SKIP() << "the real services here are not X11's";
    }
    fake_desktop().live_probes = [] { return QStringLiteral("fake probes"); };
    EXPECT_EQ(desktop().live_probes(), QStringLiteral("fake probes"));

    DesktopServices* const fake = install_desktop(nullptr);
    EXPECT_TRUE(desktop().live_probes().startsWith(QLatin1String("X11 desktop: ")));
    EXPECT_EQ(install_desktop(fake), nullptr);
    EXPECT_EQ(desktop().live_probes(), QStringLiteral("fake probes"));
    fake_desktop() = FakeDesktopProbes{};
}

TEST(StartUpSteps, KeepingMemoryPrivateMakesTheProcessUndumpable)
{
    // In a child of its own, so that this test program stays dumpable.
    const std::unique_ptr<DesktopServices> services = make_desktop_services(DisplaySession::Native);
    ASSERT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1) << "a test program starts dumpable";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        services->keep_memory_private();
        _exit(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "still dumpable after keep_memory_private()";
}

// Without an X server every probe gives its failure value, and the process
// goes on; a server that goes away and comes back is reconnected.
#include "child_process.h"
#include "platform/platform_probes.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
// Xlib last: its None macro would hide SessionChange::None and GoogleTest's None.
#include <X11/Xlib.h>

namespace {

constexpr const char* failure_output = "Idle Check Exception: cannot open X display\n"
                                       "idle: 300.000000\n"
                                       "input: 0 0\n"
                                       "cursor: none\n"
                                       "any key: 0\n"
                                       "Error getting active window: cannot open X display\n"
                                       "active: Error|Error\n"
                                       "windows: 0\n";

struct EnvironmentCase {
    const char* name;
    std::vector<std::string> unset;
    std::vector<std::string> set;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class WithoutDisplay : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(WithoutDisplay, EveryProbeGivesItsFailureValue)
{
    const EnvironmentCase& c = GetParam();
    ChildProcess child({probe_child_path(), "probes"}, c.unset, c.set);
    EXPECT_EQ(child.read_all(), failure_output);
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "the probes ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Environments, WithoutDisplay,
                         testing::Values(EnvironmentCase{"DisplayUnset", {"DISPLAY"}, {}},
                                         EnvironmentCase{"DisplayEmpty", {}, {"DISPLAY="}},
                                         EnvironmentCase{"NoServerThere", {}, {"DISPLAY=:64999"}}),
                         [](const testing::TestParamInfo<EnvironmentCase>& info) {
                             return std::string(info.param.name);
                         });

// An Xvfb server of the test's own, so it can be stopped under the probes. It
// takes a display number far above the ones -displayfd hands out to parallel
// test desktops, so no other server can slip in under the same name.
class PrivateServer final {
public:
    explicit PrivateServer(int first_number)
    {
        for (int number = first_number; number < first_number + 50 && name_.empty(); ++number) {
            // Not ":" + to_string(): that trips GCC 12's -Wrestrict in release builds.
            start(std::string(":").append(std::to_string(number)));
        }
    }

    ~PrivateServer() { stop(); }

    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM); // lets it remove its lock file and sockets
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    const std::string& name() const { return name_; }

private:
    void start(const std::string& name)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (Display* dpy = XOpenDisplay(name.c_str())) {
                XCloseDisplay(dpy);
                name_ = name;
                return;
            }
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1; // it ended: that number is taken
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        stop();
    }

    pid_t pid_ = -1;
    std::string name_;
};

class ScopedDisplayVariable final {
public:
    explicit ScopedDisplayVariable(const std::string& value)
    {
        if (const char* old = std::getenv("DISPLAY")) {
            old_ = old;
        }
        ::setenv("DISPLAY", value.c_str(), 1);
    }
    ~ScopedDisplayVariable() { ::setenv("DISPLAY", old_.c_str(), 1); }
    void set(const std::string& value) { ::setenv("DISPLAY", value.c_str(), 1); }

private:
    std::string old_;
};

TEST(LostDisplay, ProbesSurviveTheServerGoingAwayAndReconnectLater)
{
    const int number = 300 + static_cast<int>(::getpid() % 300);
    PrivateServer first(number);
    ASSERT_FALSE(first.name().empty()) << "Xvfb did not start";
    ScopedDisplayVariable display(first.name());

    InputMonitor monitor;
    CursorPosition cursor;
    ASSERT_TRUE(monitor.get_cursor_pos(cursor));
    ASSERT_LT(PlatformUtils::get_idle_seconds(), 300.0);
    ASSERT_NE(get_active_window_info().title, "Error");

    first.stop();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(monitor.get_cursor_pos(cursor));
    EXPECT_EQ(monitor.check_input_state(), std::make_pair(false, false));
    EXPECT_FALSE(monitor.sample().cursor_ok);
    EXPECT_EQ(PlatformUtils::get_idle_seconds(), 300.0);
    EXPECT_EQ(get_active_window_info(), (WindowDescription{"Error", "Error"}));
    EXPECT_TRUE(get_all_open_windows().empty());
    testing::internal::GetCapturedStdout();

    PrivateServer second(number); // the same name again: reconnects to the new server
    ASSERT_FALSE(second.name().empty()) << "Xvfb did not start";
    display.set(second.name());
    EXPECT_TRUE(monitor.get_cursor_pos(cursor));
    EXPECT_LT(PlatformUtils::get_idle_seconds(), 300.0);
    EXPECT_EQ(get_active_window_info(), (WindowDescription{"Unknown", "Unknown"}));
}

} // namespace

// The single-instance guard across real processes.
#include "child_process.h"
#include "platform/platform_probes.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using State = SingleInstanceGuard::State;

// A name of this test run only, so parallel runs and a real agent never meet.
std::string unique_name(const char* purpose)
{
    return "Global\\AgentTest_" + std::to_string(::getpid()) + "_" + purpose;
}

TEST(SingleInstance, SecondProcessSeesTheFirstUntilItIsKilled)
{
    const std::string name = unique_name("kill");
    ChildProcess first({probe_child_path(), "hold-guard", name});
    ASSERT_EQ(first.read_line(), "acquired");

    EXPECT_EQ(SingleInstanceGuard(name).state(), State::AlreadyRunning);
    ChildProcess second({probe_child_path(), "hold-guard", name});
    EXPECT_EQ(second.read_line(), "already running");
    second.wait();

    first.send_signal(SIGKILL);
    first.wait();
    const SingleInstanceGuard after(name);
    EXPECT_EQ(after.state(), State::Acquired);

    // ... and now this process holds it against a new one.
    ChildProcess third({probe_child_path(), "hold-guard", name});
    EXPECT_EQ(third.read_line(), "already running");
}

TEST(SingleInstance, DestroyingTheGuardReleasesIt)
{
    const std::string name = unique_name("scope");
    {
        const SingleInstanceGuard guard(name);
        ASSERT_EQ(guard.state(), State::Acquired);
    }
    EXPECT_EQ(SingleInstanceGuard(name).state(), State::Acquired);
}

TEST(SingleInstance, ProgramsStartedWhileHoldingItDoNotInheritIt)
{
    const std::string held = unique_name("held");
    auto guard = std::make_unique<SingleInstanceGuard>(held);
    ASSERT_EQ(guard->state(), State::Acquired);
    // A long-lived program started by the agent outlives the guard.
    ChildProcess started({probe_child_path(), "hold-guard", unique_name("other")});
    ASSERT_EQ(started.read_line(), "acquired");

    guard.reset();
    EXPECT_EQ(SingleInstanceGuard(held).state(), State::Acquired);
}

TEST(SingleInstance, DistinctNamesDoNotCollide)
{
    const SingleInstanceGuard a(unique_name("a"));
    const SingleInstanceGuard b(unique_name("b"));
    EXPECT_EQ(a.state(), State::Acquired);
    EXPECT_EQ(b.state(), State::Acquired);
}

// The agent's own name is one per machine, not per session or user: a
// process of another session (no display, another home, runtime folder and
// bus) sees it taken. Taken by this test, or already by an agent running on
// this machine: either way it is taken.
TEST(SingleInstance, TheAgentsOwnNameIsOnePerMachine)
{
    const SingleInstanceGuard here;
    ASSERT_NE(here.state(), State::Unavailable);
    ChildProcess other(
        {probe_child_path(), "hold-guard"},
        {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS"},
        {"HOME=/nonexistent", "USER=someone-else", "XDG_RUNTIME_DIR=/run/user/4242"});
    EXPECT_EQ(other.read_line(), "already running");
}

TEST(SingleInstance, NamesThatCannotBeBoundAreUnavailable)
{
    EXPECT_EQ(SingleInstanceGuard("").state(), State::Unavailable);
    EXPECT_EQ(SingleInstanceGuard(std::string(200, 'x')).state(), State::Unavailable);
}

} // namespace

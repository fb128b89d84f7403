// The named-mutex guard across real processes: a companion program holds or
// probes the guard while this test watches.

#include "platform/platform_probes.h"
#include "win_test_support.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using win_test::HeldCompanion;

namespace {

using State = SingleInstanceGuard::State;

std::string unique_name(const char* what)
{
    static int counter = 0;
    return std::string("Local\\AgentGuardTest_") + std::to_string(GetCurrentProcessId()) + "_" +
           what + "_" + std::to_string(++counter);
}

std::wstring wide(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// The state a fresh process sees for this guard name.
int state_in_new_process(const std::string& mutex)
{
    return win_test::run_companion(L"probe " + wide(mutex));
}

constexpr int as_exit_code(State s)
{
    return static_cast<int>(s);
}

TEST(SingleInstanceWin, AcquiredWhenNobodyHoldsIt)
{
    SingleInstanceGuard guard(unique_name("alone"));
    EXPECT_EQ(guard.state(), State::Acquired);
}

TEST(SingleInstanceWin, SecondProcessSeesAlreadyRunningWhileTheFirstRuns)
{
    const std::string name = unique_name("busy");
    HeldCompanion first(L"hold", wide(name));
    ASSERT_TRUE(first.started());

    EXPECT_EQ(state_in_new_process(name), as_exit_code(State::AlreadyRunning));
    SingleInstanceGuard here(name);
    EXPECT_EQ(here.state(), State::AlreadyRunning);
    EXPECT_EQ(first.release(), as_exit_code(State::Acquired)) << "the first saw another holder";
}

struct EndCase {
    const char* name;
    bool killed;
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class SingleInstanceEndWin : public ::testing::TestWithParam<EndCase> {};

TEST_P(SingleInstanceEndWin, NewProcessAcquiresAfterTheFirstEnds)
{
    const std::string name = unique_name("freed");
    {
        HeldCompanion first(L"hold", wide(name));
        ASSERT_TRUE(first.started());
        ASSERT_EQ(state_in_new_process(name), as_exit_code(State::AlreadyRunning));
        if (GetParam().killed)
            ASSERT_TRUE(first.kill());
        else
            ASSERT_EQ(first.release(), as_exit_code(State::Acquired));
    }
    EXPECT_EQ(state_in_new_process(name), as_exit_code(State::Acquired));
}

INSTANTIATE_TEST_SUITE_P(Ends, SingleInstanceEndWin,
                         ::testing::Values(EndCase{"Exits", false}, EndCase{"IsKilled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Held here, or already by an agent running on this machine: either way a new
// process sees the machine-wide name taken.
TEST(SingleInstanceWin, DefaultNameIsTheMachineWideAgentMutex)
{
    SingleInstanceGuard guard;
    ASSERT_NE(guard.state(), State::Unavailable);
    EXPECT_EQ(state_in_new_process("Global\\ZelvoTimeTrackingAgent_Mutex"),
              as_exit_code(State::AlreadyRunning));
}

TEST(SingleInstanceWin, NameTheSystemRejectsLeavesTheGuardUnavailable)
{
    // Only the Local\, Global\ and Session\ namespaces exist; a failed
    // CreateMutex must not be taken for "another agent runs".
    SingleInstanceGuard guard("NoSuchNamespace\\AgentGuardTest");
    EXPECT_EQ(guard.state(), State::Unavailable);
}

} // namespace

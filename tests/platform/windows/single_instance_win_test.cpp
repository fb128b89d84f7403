// The named-mutex guard across real processes: a companion program holds or
// probes the guard while this test watches.

#include "platform/platform_probes.h"
#include "win_test_support.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using State = SingleInstanceGuard::State;

std::string unique_name(const char* what)
{
    static int counter = 0;
    return std::string("Local\\AgentGuardTest_") + std::to_string(GetCurrentProcessId()) + "_" +
           what + "_" + std::to_string(++counter);
}

struct Process {
    HANDLE handle = nullptr;
    ~Process()
    {
        if (handle)
            CloseHandle(handle);
    }
};

// Starts the companion program with these arguments; false when it cannot start.
bool start_companion(const std::string& args, Process& out)
{
    std::wstring cmd = L"\"" + win_test::own_exe_dir() + L"single_instance_holder.exe\" ";
    cmd.append(args.begin(), args.end());
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    CloseHandle(pi.hThread);
    out.handle = pi.hProcess;
    return true;
}

// Exit code of a finished companion; -1 when it did not finish within 30 s.
int wait_exit(const Process& p)
{
    if (WaitForSingleObject(p.handle, 30000) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(p.handle, &code);
    return static_cast<int>(code);
}

// The state a fresh process sees for this guard name.
int probe_in_new_process(const std::string& mutex)
{
    Process p;
    if (!start_companion("probe " + mutex, p))
        return -2;
    return wait_exit(p);
}

// A companion that holds the guard until released or killed.
class Holder final {
public:
    explicit Holder(const std::string& mutex)
        : ready_name_(unique_name("ready")), release_name_(unique_name("release"))
    {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, ready_name_.c_str());
        release_ = CreateEventA(nullptr, TRUE, FALSE, release_name_.c_str());
        started_ =
            start_companion("hold " + mutex + " " + ready_name_ + " " + release_name_, process_) &&
            WaitForSingleObject(ready_, 30000) == WAIT_OBJECT_0;
    }
    ~Holder()
    {
        SetEvent(release_);
        if (process_.handle)
            WaitForSingleObject(process_.handle, 30000);
        CloseHandle(ready_);
        CloseHandle(release_);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool started() const { return started_; }
    // Ends the holder normally and returns its exit code (its own state).
    int release()
    {
        SetEvent(release_);
        return wait_exit(process_);
    }
    // Ends the holder abruptly, as a crash would.
    bool kill()
    {
        return TerminateProcess(process_.handle, 9) &&
               WaitForSingleObject(process_.handle, 30000) == WAIT_OBJECT_0;
    }

private:
    std::string ready_name_;
    std::string release_name_;
    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    Process process_;
    bool started_ = false;
};

TEST(SingleInstanceWin, AcquiredWhenNobodyHoldsIt)
{
    const std::string name = unique_name("alone");
    SingleInstanceGuard guard(name);
    EXPECT_EQ(guard.state(), State::Acquired);
}

TEST(SingleInstanceWin, SecondProcessSeesAlreadyRunningWhileTheFirstRuns)
{
    const std::string name = unique_name("busy");
    Holder first(name);
    ASSERT_TRUE(first.started());

    EXPECT_EQ(probe_in_new_process(name), static_cast<int>(State::AlreadyRunning));
    SingleInstanceGuard here(name);
    EXPECT_EQ(here.state(), State::AlreadyRunning);
    EXPECT_EQ(first.release(), static_cast<int>(State::Acquired));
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
        Holder first(name);
        ASSERT_TRUE(first.started());
        ASSERT_EQ(probe_in_new_process(name), static_cast<int>(State::AlreadyRunning));
        if (GetParam().killed)
            ASSERT_TRUE(first.kill());
        else
            ASSERT_EQ(first.release(), static_cast<int>(State::Acquired));
    }
    EXPECT_EQ(probe_in_new_process(name), static_cast<int>(State::Acquired));
}

INSTANTIATE_TEST_SUITE_P(Ends, SingleInstanceEndWin,
                         ::testing::Values(EndCase{"Exits", false}, EndCase{"IsKilled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstanceWin, DefaultNameIsTheMachineWideAgentMutex)
{
    SingleInstanceGuard guard;
    if (guard.state() == State::AlreadyRunning)
        GTEST_SKIP() << "an agent is running on this machine";
    ASSERT_EQ(guard.state(), State::Acquired);
    EXPECT_EQ(probe_in_new_process("Global\\ZelvoTimeTrackingAgent_Mutex"),
              static_cast<int>(State::AlreadyRunning));
}

TEST(SingleInstanceWin, NameTheSystemRejectsLeavesTheGuardUnavailable)
{
    // Only the Local\, Global\ and Session\ namespaces exist; a failed
    // CreateMutex must not be taken for "another agent runs".
    SingleInstanceGuard guard("NoSuchNamespace\\AgentGuardTest");
    EXPECT_EQ(guard.state(), State::Unavailable);
}

} // namespace

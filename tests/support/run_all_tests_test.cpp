// The skip judge of the test programs, on a program of its own whose tests
// pass, fail and skip (skipping_tests.cpp).
#include "tests/support/run_all_tests.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

struct ProgramRun {
    int exit_code = -1;
    std::string output;
};

ProgramRun run_skipping_tests(const std::string& filter, bool strict)
{
    const std::string command = std::string("env ") + (strict ? "" : "-u ") +
                                strict_skips_variable + (strict ? "=1 " : " ") + SKIPPING_TESTS +
                                " --gtest_filter='" + filter + "' 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Case {
    const char* filter;
    bool strict;
    int exit_code;
    const char* says; // a line of the output
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.filter << (c.strict ? " (strict)" : "");
}

class RunAllTests : public ::testing::TestWithParam<Case> {};

TEST_P(RunAllTests, JudgesTheSkips)
{
    const Case& c = GetParam();
    const ProgramRun run = run_skipping_tests(c.filter, c.strict);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunAllTests,
    ::testing::Values(
        Case{"Passes.*", false, 0, "[  PASSED  ] 1 test."},
        Case{"Passes.*", true, 0, "[  PASSED  ] 1 test."},
        Case{"Fails.*:Skips.NamingANeed", false, 1, "[  FAILED  ] Fails.Always"},
        // A skip is reported with its reason, and to CTest as a skip.
        Case{"Passes.*:Skips.NamingANeed", false, skipped_exit_code,
             "SKIPPED Skips.NamingANeed: mounting a tmpfs needs root\n"},
        Case{"SkippedSuite.*", false, skipped_exit_code,
             "SKIPPED SkippedSuite's set-up: this suite needs a second screen\n"},
        // A skip must say why.
        Case{"Passes.*:Skips.WithoutAReason", false, 1, "SKIP REFUSED Skips.WithoutAReason:"},
        Case{"Skips.WithABlankReason", false, 1, "SKIP REFUSED Skips.WithABlankReason:"},
        // Strict, only a need of the machine excuses a skip.
        Case{"Skips.NamingNoNeed", false, skipped_exit_code,
             "SKIPPED Skips.NamingNoNeed: another agent runs on this machine\n"},
        Case{"Skips.NamingNoNeed", true, 1, "SKIP REFUSED Skips.NamingNoNeed:"},
        Case{"Skips.NamingANeed:Skips.StartingWithTheNeed", true, skipped_exit_code,
             "SKIPPED Skips.StartingWithTheNeed: needs root\n"},
        Case{"SkippedSuite.*", true, skipped_exit_code,
             "SKIPPED SkippedSuite's set-up: this suite needs a second screen\n"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace

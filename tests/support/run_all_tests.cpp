#include "tests/support/run_all_tests.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Skip {
    std::string test;
    std::string reason;
};

std::string trimmed(const std::string& text)
{
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), space);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    return first < last ? std::string(first, last) : std::string();
}

// The reason of the first skip `result` holds; nullptr when it holds none.
const testing::TestPartResult* first_skip(const testing::TestResult& result)
{
    for (int i = 0; i < result.total_part_count(); ++i) {
        if (result.GetTestPartResult(i).skipped()) {
            return &result.GetTestPartResult(i);
        }
    }
    return nullptr;
}

// Every skip with its reason: of a test, and of a suite's or the program's
// set-up (GoogleTest 1.12 still runs the tests of a suite whose set-up
// skipped; later versions skip them, with that reason).
std::vector<Skip> skips_of(const testing::UnitTest& unit)
{
    std::vector<Skip> skips;
    const auto reason_of = [](const testing::TestPartResult* skip) {
        return skip ? trimmed(skip->message()) : std::string();
    };
    const testing::TestPartResult* program_skip = first_skip(unit.ad_hoc_test_result());
    if (program_skip) {
        skips.push_back({"the program's set-up", reason_of(program_skip)});
    }
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        const testing::TestPartResult* suite_skip = first_skip(suite.ad_hoc_test_result());
        if (suite_skip) {
            skips.push_back({std::string(suite.name()) + "'s set-up", reason_of(suite_skip)});
        }
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.should_run() || !info.result()->Skipped()) {
                continue;
            }
            const testing::TestPartResult* own = first_skip(*info.result());
            skips.push_back({std::string(suite.name()) + "." + info.name(),
                             reason_of(own          ? own
                                       : suite_skip ? suite_skip
                                                    : program_skip)});
        }
    }
    return skips;
}

// "<what> needs <what this machine lacks>".
bool names_a_need(const std::string& reason)
{
    return reason.rfind("needs ", 0) == 0 || reason.find(" needs ") != std::string::npos;
}

bool strict()
{
    const char* value = std::getenv(strict_skips_variable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

} // namespace

int run_all_tests()
{
    const int outcome = RUN_ALL_TESTS();
    const std::vector<Skip> skips = skips_of(*testing::UnitTest::GetInstance());
    bool refused = false;
    for (const Skip& skip : skips) {
        if (skip.reason.empty()) {
            std::printf("SKIP REFUSED %s: a skip must say why this machine cannot run it\n",
                        skip.test.c_str());
            refused = true;
        } else if (strict() && !names_a_need(skip.reason)) {
            std::printf("SKIP REFUSED %s: \"%s\" names nothing this machine lacks "
                        "(\"<what> needs <what>\"), and %s=1 allows no other skip\n",
                        skip.test.c_str(), skip.reason.c_str(), strict_skips_variable);
            refused = true;
        } else {
            std::printf("SKIPPED %s: %s\n", skip.test.c_str(), skip.reason.c_str());
        }
    }
    std::fflush(stdout);
    if (outcome != 0 || refused) {
        return 1;
    }
    return skips.empty() ? 0 : skipped_exit_code;
}

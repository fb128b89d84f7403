// Tests that pass, fail and skip, for run_all_tests_test: each of its runs
// selects some of them (--gtest_filter).
#include <gtest/gtest.h>

namespace {

TEST(Passes, Always) {}

TEST(Fails, Always)
{
    ADD_FAILURE() << "fails on purpose";
}

TEST(Skips, WithoutAReason)
{
    GTEST_SKIP();
}

TEST(Skips, WithABlankReason)
{
    GTEST_SKIP() << " \t";
}

TEST(Skips, NamingANeed)
{
    GTEST_SKIP() << "mounting a tmpfs needs root";
}

TEST(Skips, StartingWithTheNeed)
{
    GTEST_SKIP() << "needs root";
}

TEST(Skips, NamingNoNeed)
{
    GTEST_SKIP() << "another agent runs on this machine";
}

class SkippedSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GTEST_SKIP() << "this suite needs a second screen"; }
};

TEST_F(SkippedSuite, First) {}
TEST_F(SkippedSuite, Second) {}

} // namespace

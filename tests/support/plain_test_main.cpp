// GoogleTest entry point of the programs without Qt (the platform layer's
// tests, also on Windows and under Wine).
#include "tests/support/run_all_tests.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return run_all_tests();
}

#pragma once

// The test programs' way to run their tests: GoogleTest's RUN_ALL_TESTS, with
// skipped tests made visible and held to their reasons.

// What a program returns when tests skipped and none failed; add_agent_test()
// registers it with CTest (SKIP_RETURN_CODE), which then reports the program
// as skipped rather than passed.
inline constexpr int skipped_exit_code = 77;

// Set to 1 (scripts/test does, for CI) to fail every skip whose reason does
// not state a fact of the machine in the form "<what> needs <what this
// machine lacks>", e.g. "mounting a tmpfs needs root".
inline constexpr const char* strict_skips_variable = "AGENT_TEST_STRICT_SKIPS";

// Runs every selected test and lists the skipped ones with their reasons.
// Returns 1 when a test failed, a skip gave no reason, or (strict) a skip's
// reason names no need of the machine; else skipped_exit_code when any test
// skipped; else 0.
int run_all_tests();

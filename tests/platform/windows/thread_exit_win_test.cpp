// Destructors of thread_local objects on a thread started as Qt starts its
// threads (_beginthreadex) must run while the objects' storage still exists
// (ui/desktop/windows/thread_exit_windows.cpp). Run under Wine's heap checks, which fill
// freed blocks with a pattern: a destructor on freed storage sees the pattern
// instead of its own values.
#include <atomic>
#include <gtest/gtest.h>
#include <process.h>
#include <vector>
#include <windows.h>

namespace {

constexpr unsigned intact = 0x600dcafeu;
std::atomic<int> destructors_run{0};
std::atomic<int> destructors_on_live_storage{0};

struct PerThread {
    unsigned mark = intact;
    std::vector<int> payload = std::vector<int>(256, 7);
    ~PerThread()
    {
        ++destructors_run;
        if (mark == intact && payload.size() == 256 && payload.front() == 7) {
            ++destructors_on_live_storage;
        }
    }
};

thread_local int used_before = 0; // some emulated TLS is in use before the object

unsigned __stdcall use_thread_locals(void*)
{
    used_before = 1;
    thread_local PerThread value;
    value.mark = intact;
    return 0;
}

} // namespace

TEST(ThreadExitTest, ThreadLocalDestructorsRunOnLiveStorage)
{
    constexpr int threads = 4;
    for (int i = 0; i < threads; ++i) {
        const auto thread = reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, use_thread_locals, nullptr, 0, nullptr));
        ASSERT_NE(thread, nullptr);
        // Signalled once the thread is gone, thread-exit callbacks included.
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    EXPECT_EQ(destructors_run, threads);
    EXPECT_EQ(destructors_on_live_storage, threads);
}

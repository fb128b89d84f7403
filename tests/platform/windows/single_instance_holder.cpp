// Companion process of the single-instance test.
//   single_instance_holder probe <mutex>
//       takes the guard and exits at once with the state as exit code
//   single_instance_holder hold <mutex> <ready event> <release event>
//       takes the guard, signals <ready event>, keeps the guard until
//       <release event> is signalled (or 60 s pass), exits with the state
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "platform/platform_probes.h"

#include <cstring>
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "probe") == 0) {
        SingleInstanceGuard guard(argv[2]);
        return static_cast<int>(guard.state());
    }
    if (argc == 5 && std::strcmp(argv[1], "hold") == 0) {
        SingleInstanceGuard guard(argv[2]);
        HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
        HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
        if (!ready || !release)
            return 100;
        SetEvent(ready);
        WaitForSingleObject(release, 60000);
        return static_cast<int>(guard.state());
    }
    return 101;
}

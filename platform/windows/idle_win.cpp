// Idle time from the tick of the last input event the session saw.
#include "platform/console_line.h"
#include "platform/platform_probes.h"

#include <exception>
#include <windows.h>

namespace {
constexpr double failure_idle_seconds = 300.0;
}

double PlatformUtils::get_idle_seconds()
{
    try {
        LASTINPUTINFO info{};
        info.cbSize = sizeof(info);
        if (!GetLastInputInfo(&info)) {
            print_console_line("GetLastInputInfo call failed. Error: " +
                               std::to_string(GetLastError()));
            return failure_idle_seconds;
        }
        // Both ticks are 32-bit milliseconds; the difference is taken modulo
        // 2^32 so a counter that wrapped after ~49.7 days still gives the gap.
        return idle_seconds_between(static_cast<std::uint32_t>(GetTickCount()),
                                    static_cast<std::uint32_t>(info.dwTime));
    } catch (const std::exception& e) {
        print_console_line(std::string("Idle Check Exception: ") + e.what());
    } catch (...) {
        print_console_line("Idle Check Exception: unknown error");
    }
    return failure_idle_seconds;
}

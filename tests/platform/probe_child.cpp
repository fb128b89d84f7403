// Helper program of the platform tests: runs one probe in a process of its
// own and prints what it saw, one fact per line.
//   probe_child hold-guard <name>      holds the guard until killed
//   probe_child hold-guard             the same with the agent's own name
//   probe_child probes                 every probe's result
//   probe_child autostart <0|1> <name> set_windows_startup
#include "platform/platform_probes.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int hold_guard(const std::string& name)
{
    SingleInstanceGuard guard(name);
    switch (guard.state()) {
    case SingleInstanceGuard::State::Acquired:
        say("acquired");
        for (;;) {
            ::pause(); // until the test kills us
        }
    case SingleInstanceGuard::State::AlreadyRunning:
        say("already running");
        return 0;
    case SingleInstanceGuard::State::Unavailable:
        say("unavailable");
        return 0;
    }
    return 1;
}

int print_probes()
{
    say("idle: " + std::to_string(PlatformUtils::get_idle_seconds()));
    InputMonitor input;
    const auto [mouse, key] = input.check_input_state();
    say("input: " + std::to_string(mouse) + " " + std::to_string(key));
    CursorPosition cursor;
    say(std::string("cursor: ") + (input.get_cursor_pos(cursor) ? "read" : "none"));
    say("any key: " + std::to_string(input.any_key_down()));
    const WindowDescription active = get_active_window_info();
    say("active: " + active.title + "|" + active.app);
    say("windows: " + std::to_string(get_all_open_windows().size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "hold-guard" && argc == 3) {
        return hold_guard(argv[2]);
    }
    if (command == "hold-guard" && argc == 2) {
        return hold_guard(agent_instance_name);
    }
    if (command == "probes") {
        return print_probes();
    }
    if (command == "autostart" && argc == 4) {
        say(set_windows_startup(std::string(argv[2]) == "1", argv[3]) ? "true" : "false");
        return 0;
    }
    std::fprintf(stderr,
                 "usage: probe_child hold-guard [<name>] | probes | autostart <0|1> <name>\n");
    return 2;
}

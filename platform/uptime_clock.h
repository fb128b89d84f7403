#pragma once

#include <cstdint>

// Clocks that no one sets: unlike the wall clock, an NTP correction or a user
// setting the time never moves them, so comparing the two tells a clock step
// from time that really passed.
namespace uptime_clock {

// Milliseconds since boot, counting the time the machine was suspended
// (Linux CLOCK_BOOTTIME, Windows GetTickCount64).
std::int64_t since_boot_ms();

// The clock the desktop stamps input events with, in milliseconds, wrapping at
// 32 bits: the X server's and Wayland compositors' CLOCK_MONOTONIC, Windows'
// GetTickCount (that of GetMessageTime).
std::uint32_t input_clock_ms();

} // namespace uptime_clock

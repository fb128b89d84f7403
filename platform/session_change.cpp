#include "platform/platform_probes.h"

namespace {
constexpr unsigned int wm_wtssession_change = 0x2B1;
constexpr std::uintptr_t wts_session_lock = 7;
constexpr std::uintptr_t wts_session_unlock = 8;
} // namespace

SessionChange classify_session_message(unsigned int message, std::uintptr_t wparam)
{
    if (message != wm_wtssession_change) {
        return SessionChange::None;
    }
    switch (wparam) {
    case wts_session_lock:
        return SessionChange::Lock;
    case wts_session_unlock:
        return SessionChange::Unlock;
    default:
        return SessionChange::None; // remote connect, logon and the like
    }
}

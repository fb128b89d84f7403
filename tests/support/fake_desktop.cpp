#include "tests/support/fake_desktop.h"

#include "ui/desktop/process_end_watcher.h"

#include <cstdlib>

FakeDesktop::FakeDesktop() : real_(make_desktop_services(detect_display_session())) {}

SessionLockWatcher* FakeDesktop::watch_session_lock(QWidget* window)
{
    return real_->watch_session_lock(window);
}

bool FakeDesktop::is_session_end_message(const QByteArray& event_type, void* message)
{
    return real_->is_session_end_message(event_type, message);
}

void FakeDesktop::bring_window_to_front(QWidget* window)
{
    real_->bring_window_to_front(window);
}

void FakeDesktop::choose_window_system()
{
    real_->choose_window_system();
}

void FakeDesktop::reduce_memory_footprint()
{
    real_->reduce_memory_footprint();
}

void FakeDesktop::set_taskbar_identity()
{
    real_->set_taskbar_identity();
}

bool FakeDesktop::enter_background_thread()
{
    return real_->enter_background_thread();
}

void FakeDesktop::leave_background_thread()
{
    real_->leave_background_thread();
}

void FakeDesktop::keep_new_files_private()
{
    real_->keep_new_files_private();
}

void FakeDesktop::end_process(int code)
{
    real_->end_process(code);
    std::abort(); // not reached: the compiler cannot see through the virtual call
}

std::unique_ptr<ProcessEndWatcher> FakeDesktop::watch_process_end()
{
    return real_->watch_process_end();
}

FakeDesktopProbes& fake_desktop()
{
    static FakeDesktop fake;
    install_desktop(&fake);
    return fake.probes;
}

#pragma once

#include "ui/desktop/desktop_services.h"

// The Windows desktop: the probes of the platform layer (every input and
// every window is visible), window services through Win32 beside Qt.
class WindowsDesktop final : public DesktopServices {
public:
    WindowsDesktop() = default;

    double idle_seconds() override { return PlatformUtils::get_idle_seconds(); }
    bool idle_unavailable() override { return false; }
    WindowDescription active_window() override { return get_active_window_info(); }
    std::optional<std::vector<WindowDescription>> open_windows() override
    {
        return get_all_open_windows();
    }
    bool set_startup(bool enable) override { return set_windows_startup(enable); }
    bool global_input() const override { return true; }
    // The screen grabber's own grab.
    std::function<QImage()> screen_grab() override { return {}; }
    bool screenshots_refused() override { return false; }
    bool foreground_window_protected() override;
    QString live_probes() override;

    SessionLockWatcher* watch_session_lock(QWidget* window) override;
    bool is_session_end_message(const QByteArray& event_type, void* message) override;
    void bring_window_to_front(QWidget* window) override;

    void choose_window_system() override {}
    void reduce_memory_footprint() override {}
    void set_taskbar_identity() override;
    bool enter_background_thread() override;
    void leave_background_thread() override;
    void keep_memory_private() override;
    void keep_new_files_private() override {}
    [[noreturn]] void end_process(int code) override;
    std::unique_ptr<ProcessEndWatcher> watch_process_end() override;
};

#pragma once

#include "ui/desktop/desktop_services.h"
#include "ui/desktop/linux/wayland_probes.h"

#include <memory>

// The Linux desktop: on X11 the probes of the platform layer, on Wayland the
// desktop's own services where X11 sees only XWayland (chosen by the session
// at construction). Window services through Qt and D-Bus.
class LinuxDesktop final : public DesktopServices {
public:
    explicit LinuxDesktop(DisplaySession session) : session_(session) {}

    double idle_seconds() override;
    bool idle_unavailable() override;
    WindowDescription active_window() override;
    std::optional<std::vector<WindowDescription>> open_windows() override;
    bool set_startup(bool enable) override;
    bool global_input() const override { return session_ != DisplaySession::Wayland; }
    std::function<QImage()> screen_grab() override;
    bool grab_screen_later(QObject* context, std::function<void(QImage, QString)> done) override;
    bool screenshots_refused() override;
    // Neither X11 nor the portal lets a window ask not to be captured.
    bool foreground_window_protected() override { return false; }
    QString live_probes() override;

    SessionLockWatcher* watch_session_lock(QWidget* window) override;
    bool is_session_end_message(const QByteArray&, void*) override { return false; }
    void bring_window_to_front(QWidget* window) override;

    void choose_window_system() override;
    void reduce_memory_footprint() override;
    // The desktop groups windows by their WM_CLASS.
    void set_taskbar_identity() override {}
    // No component library needs per-thread set-up here.
    bool enter_background_thread() override { return false; }
    void leave_background_thread() override {}
    void keep_memory_private() override;
    void keep_new_files_private() override;
    [[noreturn]] void end_process(int code) override;
    std::unique_ptr<ProcessEndWatcher> watch_process_end() override;

private:
    bool wayland_session() const { return session_ == DisplaySession::Wayland; }
    // Made on first use: its bus connection needs the application object.
    WaylandProbes& wayland();

    DisplaySession session_;
    std::unique_ptr<WaylandProbes> wayland_;
};

#pragma once

#include "ui/desktop/desktop_services.h"

#include <functional>
#include <memory>
#include <optional>
#include <QImage>
#include <QString>
#include <vector>

// What the fake desktop answers; a test replaces the members it steers. The
// defaults are the platform layer's own probes, as on a desktop that shows
// every input and every window.
struct FakeDesktopProbes {
    std::function<double()> idle_seconds = [] { return PlatformUtils::get_idle_seconds(); };
    std::function<WindowDescription()> active_window = [] { return get_active_window_info(); };
    std::function<std::optional<std::vector<WindowDescription>>()> open_windows = [] {
        return get_all_open_windows();
    };
    std::function<bool(bool enable)> set_startup = [](bool enable) {
        return set_windows_startup(enable);
    };
    bool global_input = true;
    std::function<bool()> idle_unavailable = [] { return false; };
    // Empty: the screen grabber's own grab.
    std::function<QImage()> grab_screen;
    std::function<bool()> screenshots_refused = [] { return false; };
    std::function<bool()> foreground_window_protected = [] { return false; };
    std::function<QString()> live_probes = [] {
        return QStringLiteral("Idle time, keyboard and mouse activity, windows and screenshots "
                              "come from the operating system.");
    };
};

// Desktop services whose probes are `probes`; the window services and the
// start-up steps are this system's real ones.
class FakeDesktop final : public DesktopServices {
public:
    FakeDesktop();

    FakeDesktopProbes probes;

    double idle_seconds() override { return probes.idle_seconds(); }
    bool idle_unavailable() override { return probes.idle_unavailable(); }
    WindowDescription active_window() override { return probes.active_window(); }
    std::optional<std::vector<WindowDescription>> open_windows() override
    {
        return probes.open_windows();
    }
    bool set_startup(bool enable) override { return probes.set_startup(enable); }
    bool global_input() const override { return probes.global_input; }
    std::function<QImage()> screen_grab() override { return probes.grab_screen; }
    bool screenshots_refused() override { return probes.screenshots_refused(); }
    bool foreground_window_protected() override { return probes.foreground_window_protected(); }
    QString live_probes() override { return probes.live_probes(); }

    SessionLockWatcher* watch_session_lock(QWidget* window) override;
    bool is_session_end_message(const QByteArray& event_type, void* message) override;
    void bring_window_to_front(QWidget* window) override;

    void choose_window_system() override;
    void reduce_memory_footprint() override;
    void set_taskbar_identity() override;
    bool enter_background_thread() override;
    void leave_background_thread() override;
    void keep_new_files_private() override;
    // Does nothing: a test program stays dumpable, so a crash in it leaves a core to read.
    void keep_memory_private() override {}
    [[noreturn]] void end_process(int code) override;
    std::unique_ptr<ProcessEndWatcher> watch_process_end() override;

private:
    std::unique_ptr<DesktopServices> real_;
};

// The process-wide fake's probes; each call installs the fake as desktop(),
// so assigning FakeDesktopProbes{} puts the default desktop back.
FakeDesktopProbes& fake_desktop();

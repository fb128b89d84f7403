#include "startup/app_entry.h"

#include "core/settings_keys.h"
#include "core/ui_language.h"
#include "platform/platform_probes.h"
#include "startup/login_worker.h"
#include "startup/modern_login_dialog.h"
#include "startup/resource_folder.h"
#include "startup/splash_image.h"
#include "startup/warm_up.h"
#include "store/log_setup.h"
#include "store/private_files.h"
#include "ui/desktop/credential_store.h"
#include "ui/desktop/desktop_services.h"
#include "ui/desktop/process_end_watcher.h"
#include "ui/tracking/console.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/window/time_tracking_main_window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QSplashScreen>
#include <QThread>
#include <string>
#include <utility>

QFont application_font()
{
    const QString wanted = QStringLiteral("Segoe UI");
    const QString family = QFontDatabase().families().contains(wanted)
                               ? wanted
                               : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont font(family, 12);
    font.setStyleHint(QFont::SansSerif,
                      QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality));
    return font;
}

namespace {

std::unique_ptr<QSplashScreen> show_splash()
{
    auto splash = std::make_unique<QSplashScreen>(
        QPixmap::fromImage(draw_splash_image(QGuiApplication::primaryScreen()->devicePixelRatio())),
        Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    // Without a compositing manager the translucent shadow would show black:
    // the window is then cut to the card instead.
    if (compositing_manager_running()) {
        splash->setAttribute(Qt::WA_TranslucentBackground);
    } else {
        splash->setMask(QRegion(splash_card_outline().toFillPolygon().toPolygon()));
    }
    splash->show();
    QCoreApplication::processEvents();
    return splash;
}

// The window whose session must end if the process exits from inside the
// event loop: Qt's X11 connection calls exit() when the display goes away.
TimeTrackingMainWindow* window_at_exit = nullptr;

void end_session_at_exit()
{
    TimeTrackingMainWindow* window = std::exchange(window_at_exit, nullptr);
    const QCoreApplication* app = QCoreApplication::instance();
    if (!window || !app || QThread::currentThread() != app->thread()) {
        return;
    }
    console_line(QStringLiteral("Process exiting from inside the event loop; ending the session"));
    window->on_quit();
    window->stop_background_threads();
    std::fflush(nullptr);
}

// The name the single-instance guard is held under.
std::string instance_name()
{
#ifdef AGENT_TEST_INSTANCE_SEAM
    // Test builds only: a test agent runs under a private name, beside a real
    // agent and beside the agents of other tests.
    if (const QByteArray name = qgetenv("AGENT_TEST_INSTANCE_NAME"); !name.isEmpty()) {
        return name.toStdString();
    }
#endif
    return agent_instance_name;
}

} // namespace

void use_screen_scaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Qt 5 rounds the screen's factor by default: 150 % would draw at 200 %.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

int run_agent(int argc, char** argv)
{
    desktop().keep_memory_private();
    desktop().keep_new_files_private();
    // Held for the whole life of the process; a guard that cannot be set up
    // is skipped.
    static const SingleInstanceGuard guard(instance_name());
    if (guard.state() == SingleInstanceGuard::State::AlreadyRunning) {
        return 0;
    }

    // Nothing here draws with OpenGL; on X11 loading the GL integration alone
    // costs tens of megabytes of resident memory.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    }
    use_screen_scaling();
    desktop().set_taskbar_identity();
    desktop().choose_window_system();
    desktop().reduce_memory_footprint();

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(settings_keys::organisation);
    QCoreApplication::setApplicationName(QStringLiteral("TimeTrackingAgent"));
    // Before any window exists: every text is translated when it is made.
    UiLanguage::install(UiLanguage::chosen());
    install_agent_log_handler();
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Settings written through a link would land in whatever file it names.
    if (const QString refused = keep_settings_private(settings_keys::organisation);
        !refused.isEmpty()) {
        console_line(QStringLiteral("Error initializing settings: ") + refused);
        ModernMessageBox::critical(
            nullptr, QCoreApplication::translate("ModernLoginDialog", "Startup Failed"),
            QCoreApplication::translate("AppEntry", "Error initializing settings: %1")
                .arg(refused));

        return 1;
    }

    // Logout, shutdown, a closed terminal: an orderly quit, so the emergency
    // stop runs as for any other end.
    const std::unique_ptr<ProcessEndWatcher> end_watcher = desktop().watch_process_end();
    QObject::connect(
        end_watcher.get(), &ProcessEndWatcher::end_requested, &app, [](int signal_number) {
            console_line(QStringLiteral("Signal %1 received: quitting").arg(signal_number));
            QCoreApplication::quit();
        });

    const QString icon = icon_path();
    std::unique_ptr<QSplashScreen> splash;
    if (!icon.isEmpty()) {
        splash = show_splash();
        QApplication::setWindowIcon(QIcon(icon));
    }
    QApplication::setFont(application_font());
    schedule_warm_up();

    std::unique_ptr<TimeTrackingMainWindow> window;
    int exit_code = 0;
    {
        ModernLoginDialog dialog;
        if (!icon.isEmpty()) {
            dialog.setWindowIcon(QIcon(icon));
        }
        if (splash) {
            splash->finish(&dialog);
            splash.reset();
        }
        if (dialog.exec() == QDialog::Accepted) {
            window = std::move(dialog.main_window);
            if (!window && dialog.startup_error()) {
                exit_code = 1;
            }
        }
    } // an unfinished sign-in is abandoned here

    if (!window) {
        if (LoginWorker::abandoned_still_running()) {
            // A sign-in still blocked in the server call must neither delay
            // nor break the exit: end now, without unwinding under its feet
            // (after a short, bounded wait for credential writes already
            // handed over).
            CredentialStore::wait_until_idle(std::chrono::seconds(1));
            std::fflush(nullptr);
            std::_Exit(exit_code);
        }
        return exit_code;
    }

    QObject::connect(&app, &QCoreApplication::aboutToQuit, window.get(),
                     &TimeTrackingMainWindow::on_quit);
    window_at_exit = window.get();
    static const bool exit_hook = std::atexit(end_session_at_exit) == 0;
    Q_UNUSED(exit_hook)
    const int loop_code = QApplication::exec();
    // The process-exit pass of the quit handler, after the loop has ended and
    // while the window still exists.
    window_at_exit = nullptr;
    window->on_quit();
    return loop_code;
}

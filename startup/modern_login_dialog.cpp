// Remembered values, sign-in and hand-over of the sign-in dialog.
#include "startup/modern_login_dialog.h"

#include "core/settings_keys.h"
#include "platform/console_line.h"
#include "server/odoo_api.h"
#include "startup/connection_config_dialog.h"
#include "startup/login_worker.h"
#include "startup/resource_folder.h"
#include "store/database/offline_database.h"
#include "ui/desktop/credential_store.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/screen_fit.h"
#include "ui/window/time_tracking_main_window.h"

#include <exception>
#include <QCheckBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {

const QString status_base = QStringLiteral(
    "font-size: 15px; font-weight: 600; margin-top: 10px; font-family: \"Segoe UI\"; "
    "border: none; color: ");

// Lets the changed texts paint without taking user input meanwhile.
void repaint_now()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

ModernLoginDialog::ModernLoginDialog(QWidget* parent, std::chrono::milliseconds password_delay)
    : QDialog(parent), password_delay_(password_delay)
{
    setWindowTitle(tr("Time Tracking - Login"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setMinimumSize(1000, 750);
    resize(1100, 800);
    // On a small or scaled screen the window shrinks to what the screen has.
    fit_on_screen(*this);
    if (const QString icon = icon_path(); !icon.isEmpty()) {
        setWindowIcon(QIcon(icon));
    }
    build_layout();
    load_saved_credentials();
}

ModernLoginDialog::~ModernLoginDialog()
{
    if (login_worker && login_worker->isRunning()) {
        // It may be blocked in the server call for a while; it must not hold
        // up the exit, and its result has nobody to go to.
        login_worker.release()->abandon();
    }
}

void ModernLoginDialog::load_saved_credentials()
{
    // QSettings reports no failures: unreadable settings read as missing.
    const QSettings settings(settings_keys::organisation, settings_keys::auth::group);
    server_url =
        settings.value(settings_keys::auth::odoo_url, settings_keys::auth::default_odoo_url)
            .toString();
    database_name =
        settings.value(settings_keys::auth::odoo_db, settings_keys::auth::default_odoo_db)
            .toString();
    proxy_choice = ProxyChoice::stored();
    const QString username = settings.value(settings_keys::auth::username).toString();
    if (!username.isEmpty()) {
        username_input->setText(username);
    }
    // The credential store may be slow to answer: never in the constructor.
    QTimer::singleShot(password_delay_, this, &ModernLoginDialog::load_saved_password);
}

void ModernLoginDialog::load_saved_password()
{
    CredentialStore().read(CredentialStore::password_entry, this,
                           [this](const std::optional<QString>& password) {
                               if (password && !password->isEmpty()) {
                                   remembered_password_ = password;
                                   password_input->setText(*password);
                                   remember_checkbox->setChecked(true);
                               }
                           });
}

void ModernLoginDialog::do_login()
{
    if (!login_button->isEnabled()) {
        return;
    }
    const QString url = server_url;
    const QString database = database_name;
    const QString username = username_input->text().trimmed();
    const QString password = password_input->text();

    if (url.isEmpty() || database.isEmpty()) {
        show_error(tr("\u26A0\uFE0F Please configure connection settings first."));
        open_settings_dialog();
        return;
    }
    if (username.isEmpty() || password.isEmpty()) {
        show_error(tr("\u26A0\uFE0F Please enter username and password"));
        return;
    }

    show_status(tr("Connecting..."));
    login_button->setEnabled(false);
    login_button->setText(tr("Authenticating..."));
    repaint_now();

    login_worker = std::make_unique<LoginWorker>(url, database, username, password,
                                                 remember_checkbox->isChecked());
    LoginWorker* worker = login_worker.get();
    worker->set_remembered_password(remembered_password_);
    worker->set_proxy(proxy_choice);
    connect(
        worker, &LoginWorker::login_finished, this,
        [this, worker](bool success, const QString& message) {
            _on_login_finished(success, message, success ? worker->take_client() : nullptr);
        },
        Qt::QueuedConnection);
    worker->start();
}

void ModernLoginDialog::_on_login_finished(bool success, const QString& message,
                                           std::unique_ptr<OdooAPI> client)
{
    if (_transition_started) {
        return;
    }
    _transition_started = true;
    if (!success) {
        _transition_started = false;
        show_error(message);
        return;
    }
    login_button->setText(tr("Starting Agent..."));
    repaint_now();
    api = std::move(client);
    create_main_window();
    accept();
}

void ModernLoginDialog::create_main_window()
{
    QString failure;
    try {
        db = std::make_unique<OfflineDatabase>();
        main_window = std::make_unique<TimeTrackingMainWindow>(std::move(api), std::move(db));
        if (const QString icon = icon_path(); !icon.isEmpty()) {
            main_window->setWindowIcon(QIcon(icon));
        }
        main_window->show();
        repaint_now();
        return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    main_window.reset();
    print_console_line("Error initializing main window: " + failure.toStdString());
    // A silent exit would report the failure as success: say what happened.
    startup_error_ = failure;
    ModernMessageBox::critical(this, tr("Startup Failed"),
                               tr("Error initializing main window: %1").arg(failure));
}

void ModernLoginDialog::open_settings_dialog()
{
    ConnectionConfigDialog dialog(server_url, database_name, this, proxy_choice);
    if (dialog.exec() == QDialog::Accepted) {
        server_url = dialog.server_url;
        database_name = dialog.database_name;
        proxy_choice = dialog.proxy;
        show_status(tr("Configuration Saved."));
    }
}

void ModernLoginDialog::show_error(const QString& message)
{
    // Failure messages carry the server's own text: shown as characters, capped.
    status_label->setText(
        plain_text::shown(message, plain_text::shown_limit, plain_text::Lines::many));
    status_label->setStyleSheet(status_base % QStringLiteral("#DE350B;"));
    reset_button();
}

void ModernLoginDialog::show_status(const QString& message)
{
    status_label->setText(
        plain_text::shown(message, plain_text::shown_limit, plain_text::Lines::many));
    status_label->setStyleSheet(status_base % QStringLiteral("#2D5E6E;"));
}

void ModernLoginDialog::reset_button()
{
    login_button->setEnabled(true);
    login_button->setText(tr("Log In"));
}

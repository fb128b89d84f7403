#pragma once

#include "server/proxy_choice.h"

#include <chrono>
#include <memory>
#include <optional>
#include <QDialog>
#include <QString>

class LoginWorker;
class OdooAPI;
class OfflineDatabase;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TimeTrackingMainWindow;

// The sign-in dialog: branding on the left, the form on the right. It signs in
// on a LoginWorker and, on success, opens the local store and the main window
// and closes as accepted. The connection and the user name are remembered in
// the settings (QuorvelClone / Auth), the password in the credential store
// while "Remember me" is checked.
class ModernLoginDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModernLoginDialog)

public:
    // The remembered password is asked for `password_delay` after the
    // remembered connection and user name (the credential store may be slow:
    // never in the constructor). Tests pass no delay; the product keeps the default.
    static constexpr std::chrono::milliseconds default_password_delay{100};
    explicit ModernLoginDialog(QWidget* parent = nullptr,
                               std::chrono::milliseconds password_delay = default_password_delay);
    // An unfinished sign-in is abandoned: its result is dropped.
    ~ModernLoginDialog() override;

    // Reads the remembered connection and user name now, the password after
    // the dialog's password delay.
    void load_saved_credentials();
    // Starts a sign-in; does nothing while one runs.
    void do_login();
    void open_settings_dialog();
    // The worker's result, on the UI thread; a second result is ignored.
    void _on_login_finished(bool success, const QString& message, std::unique_ptr<OdooAPI> client);

    void show_error(const QString& message);
    void show_status(const QString& message);
    void reset_button();

    // Why the store or the main window could not be created after a
    // successful sign-in; the process then ends with a failure code.
    std::optional<QString> startup_error() const { return startup_error_; }

    QString server_url;
    QString database_name;
    ProxyChoice proxy_choice; // as the connection settings left it; stored at a sign-in

    QLineEdit* username_input = nullptr;
    QLineEdit* password_input = nullptr;
    QCheckBox* remember_checkbox = nullptr;
    QPushButton* login_button = nullptr;
    QLabel* status_label = nullptr;
    QPushButton* settings_button = nullptr; // "⚙️ Connection Settings"
    QPushButton* exit_button = nullptr;     // "Exit Application"

    std::unique_ptr<LoginWorker> login_worker;
    bool _transition_started = false;

    // After success: the client and the store until the main window takes them,
    // and the main window when it was created and shown.
    std::unique_ptr<OdooAPI> api;
    std::unique_ptr<OfflineDatabase> db;
    std::unique_ptr<TimeTrackingMainWindow> main_window;

private:
    void build_layout();
    QWidget* build_brand_pane();
    QWidget* build_form_pane();
    void load_saved_password();
    void create_main_window();

    std::chrono::milliseconds password_delay_;
    std::optional<QString> startup_error_;
    // What the credential store held at construction: a sign-in without the
    // server is possible with it.
    std::optional<QString> remembered_password_;
};

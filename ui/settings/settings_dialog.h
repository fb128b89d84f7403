#pragma once

#include <QDialog>
#include <QSettings>
#include <QStringList>

class ProxyChoiceRow;
class QLabel;
class QLineEdit;
class QPushButton;

// Frameless modal card for the connection used at the next sign-in: server
// address and database. Saving stores both in the Auth settings and quits the
// application (the main window's quit handler stops a running session).
class SettingsDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsDialog)

public:
    // `refused` lists the rows the server keeps refusing, one line each
    // (shown under the probes line only when there are any); `server_note`
    // is what the sync-state line says of the server's module, shown below
    // them when not empty.
    explicit SettingsDialog(QWidget* parent = nullptr, const QStringList& refused = {},
                            const QString& server_note = {});

    // One styled text field holding `value`, showing `placeholder` when empty.
    QLineEdit* create_input(const QString& placeholder, const QString& value);
    // Validates, stores, informs and quits the application's event loop.
    void save_settings();
    // The screenshot policy last received from the server, as a sentence:
    // "Screenshots every 5 min, blurred; never of: private browser windows, …".
    static QString screenshot_policy_text();

    QSettings auth_settings; // organisation QuorvelClone, group Auth
    QLineEdit* url_input = nullptr;
    QLineEdit* db_input = nullptr;
    // The proxy of the next sign-in.
    ProxyChoiceRow* proxy_row = nullptr;
    QPushButton* close_x_btn = nullptr;  // "✕"
    QPushButton* close_btn = nullptr;    // "Close"
    QPushButton* save_btn = nullptr;     // "Save & Restart"
    QLabel* probes_label = nullptr;      // the probes live on this desktop
    QLabel* refused_label = nullptr;     // rows the server refuses; null without any
    QLabel* server_note_label = nullptr; // the server's module; null without a note
    QLabel* policy_label = nullptr;      // screenshot_policy_text()
};

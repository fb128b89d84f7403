#pragma once

#include "server/proxy_choice.h"

#include <QDialog>
#include <QString>

class ProxyChoiceRow;
class QLineEdit;
class QPushButton;

// Frameless card that edits the server URL, the database name and the proxy
// of the connection. Saving checks them, writes the first two to the
// credential store (entries server_url and database) and closes as
// accepted; the proxy choice is stored with the connection by the sign-in
// that uses it. Enter in a field saves.
class ConnectionConfigDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionConfigDialog)

public:
    explicit ConnectionConfigDialog(const QString& current_url = QString(),
                                    const QString& current_db = QString(),
                                    QWidget* parent = nullptr,
                                    const ProxyChoice& current_proxy = ProxyChoice::stored());

    // Trims both fields; warns "Missing Fields" and stays open when one is
    // empty, and warns "Proxy" when the proxy choice cannot be stored.
    void save_config();

    QString server_url;    // the saved server URL (trimmed)
    QString database_name; // the saved database name (trimmed)
    ProxyChoice proxy;     // the saved proxy choice (stored by the next sign-in)

    QLineEdit* url_input = nullptr;
    QLineEdit* db_input = nullptr;
    ProxyChoiceRow* proxy_row = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* close_button = nullptr;

private:
    void build_layout();
};

#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Frameless card that edits the server URL and the database name of the
// connection. Saving checks both, writes them to the credential store
// (entries server_url and database) and closes as accepted; Enter in either
// field saves.
class ConnectionConfigDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionConfigDialog)

public:
    explicit ConnectionConfigDialog(const QString& current_url = QString(),
                                    const QString& current_db = QString(),
                                    QWidget* parent = nullptr);

    // Trims both fields; warns "Missing Fields" and stays open when one is empty.
    void save_config();

    QString server_url;    // the saved server URL (trimmed)
    QString database_name; // the saved database name (trimmed)

    QLineEdit* url_input = nullptr;
    QLineEdit* db_input = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* close_button = nullptr;

private:
    void build_layout();
};

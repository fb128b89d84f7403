#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// A bar across the top of the window's content that tells the user about a
// problem without blocking the work: a message, and, when asked for, a
// password field with a "Sign in" button, or an "OK" button that hides it.
// Hidden until shown.
class NoticeBar final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeBar)

public:
    explicit NoticeBar(const QString& object_name, QWidget* parent = nullptr);

    // Shows the bar with `message` (plain text) and, below it, `detail`.
    void show_message(const QString& message, const QString& detail = QString());
    // With the password prompt the bar asks for the password; without, it only tells.
    void set_password_prompt(bool shown);
    // With the button the user can put a notice that needs no action away.
    void set_dismiss_button(bool shown);

    QLabel* message_label = nullptr;
    QLabel* detail_label = nullptr;
    QLineEdit* password_input = nullptr;
    QPushButton* sign_in_button = nullptr;
    QPushButton* dismiss_button = nullptr;

signals:
    // The user typed a password and pressed "Sign in" or Enter.
    void password_entered(const QString& password);

private:
    void submit();
};

#include "ui/window/notice_bar.h"

#include "ui/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NoticeBar::NoticeBar(const QString& object_name, QWidget* parent) : QFrame(parent)
{
    setObjectName(object_name);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-bottom: 1px solid %3; }"
                                 "QLabel { color: %4; font-family: %5; font-size: 14px; }")
                      .arg(object_name, theme::notice_surface, theme::notice_edge,
                           theme::text_primary, theme::font_stack));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(40, 10, 40, 10);
    layout->setSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    message_label = new QLabel;
    message_label->setTextFormat(Qt::PlainText); // outside text (the store's error) may follow
    message_label->setWordWrap(true);
    message_label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    detail_label = new QLabel;
    detail_label->setTextFormat(Qt::PlainText);
    detail_label->setWordWrap(true);
    detail_label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::text_muted));
    detail_label->hide();
    texts->addWidget(message_label);
    texts->addWidget(detail_label);
    layout->addLayout(texts, 1);

    password_input = new QLineEdit;
    password_input->setEchoMode(QLineEdit::Password);
    password_input->setPlaceholderText(tr("Password"));
    password_input->setAccessibleName(tr("Password to sign in again"));
    password_input->setMinimumWidth(200);
    password_input->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 6px; padding: 6px 10px; "
                       "background: %2; color: %3; font-size: 14px; }")
            .arg(theme::border, theme::white, theme::text_primary));
    sign_in_button = new QPushButton(tr("Sign in"));
    sign_in_button->setCursor(Qt::PointingHandCursor);
    sign_in_button->setAccessibleName(tr("Sign in again"));
    sign_in_button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; "
                       "padding: 8px 16px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: %3; }")
            .arg(theme::accent, theme::brand, theme::accent_pressed));
    dismiss_button = new QPushButton(tr("OK"));
    dismiss_button->setCursor(Qt::PointingHandCursor);
    dismiss_button->setAccessibleName(tr("Dismiss the notice"));
    dismiss_button->setStyleSheet(sign_in_button->styleSheet());
    layout->addWidget(password_input);
    layout->addWidget(sign_in_button);
    layout->addWidget(dismiss_button);
    connect(dismiss_button, &QPushButton::clicked, this, &QWidget::hide);
    connect(password_input, &QLineEdit::returnPressed, this, &NoticeBar::submit);
    connect(sign_in_button, &QPushButton::clicked, this, &NoticeBar::submit);

    set_password_prompt(false);
    set_dismiss_button(false);
    hide();
}

void NoticeBar::show_message(const QString& message, const QString& detail)
{
    message_label->setText(message);
    detail_label->setText(detail);
    detail_label->setVisible(!detail.isEmpty());
    show();
}

void NoticeBar::set_password_prompt(bool shown)
{
    password_input->setVisible(shown);
    sign_in_button->setVisible(shown);
}

void NoticeBar::set_dismiss_button(bool shown)
{
    dismiss_button->setVisible(shown);
}

void NoticeBar::submit()
{
    const QString password = password_input->text();
    if (password.isEmpty()) {
        return;
    }
    password_input->clear();
    emit password_entered(password);
}

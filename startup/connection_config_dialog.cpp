#include "startup/connection_config_dialog.h"

#include "ui/desktop/credential_store.h"
#include "ui/widgets/drag_to_move.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/proxy_choice_row.h"
#include "ui/widgets/text_room.h"
#include "ui/widgets/translucent_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString field_style =
    QStringLiteral("QLineEdit { min-height: 60px; border: 1px solid #DFE1E6; border-radius: 6px; "
                   "padding-left: 15px; padding-right: 15px; font-size: 16px; color: #172B4D; "
                   "background: white; }"
                   "QLineEdit:focus { border: 2px solid #5DE3A6; }");

} // namespace

ConnectionConfigDialog::ConnectionConfigDialog(const QString& current_url,
                                               const QString& current_db, QWidget* parent,
                                               const ProxyChoice& current_proxy)
    : QDialog(parent), server_url(current_url), database_name(current_db), proxy(current_proxy)
{
    new DragToMove(this);
    setWindowTitle(tr("Connection Settings"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog | Qt::WindowStaysOnTopHint);
    build_layout();
    // 500 × 380 in English; a longer translation widens it.
    fix_size_to_fit(*this, QSize(500, 380));
}

void ConnectionConfigDialog::build_layout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("ConnCard"));
    card->setStyleSheet(QStringLiteral(
        "#ConnCard { background: white; border-radius: 12px; border: 1px solid #ebecf0; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 40));
    card->setGraphicsEffect(shadow);
    outer->addWidget(card);
    make_translucent_or_masked(*this, *card, 12);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(18);

    auto* header = new QHBoxLayout;
    QLabel* title = plain_text::label(tr("Connection Settings"), card);
    title->setStyleSheet(
        QStringLiteral("font-size: 22px; font-weight: 700; color: #172B4D; border: none;"));
    header->addWidget(title);
    header->addStretch();
    close_button = new QPushButton(QStringLiteral("\u2715"), card);
    close_button->setFixedSize(30, 30);
    close_button->setCursor(Qt::PointingHandCursor);
    close_button->setAutoDefault(false);
    close_button->setAccessibleName(tr("Close connection settings"));
    close_button->setStyleSheet(QStringLiteral(
        "QPushButton { font-size: 16px; font-weight: bold; color: #6B778C; border: none; "
        "background: transparent; }"
        "QPushButton:hover { color: #172B4D; background: #ebecf0; border-radius: 15px; }"));
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close_button);
    layout->addLayout(header);

    QLabel* subtitle = plain_text::label(tr("Configure your Odoo server details."), card);
    subtitle->setStyleSheet(
        QStringLiteral("font-size: 14px; color: #6B778C; margin-bottom: 5px; border: none;"));
    // The proxy shares the subtitle's line: the card has no height to spare.
    auto* subtitle_line = new QHBoxLayout;
    subtitle_line->setSpacing(6);
    subtitle->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // never cut short
    subtitle_line->addWidget(subtitle);
    proxy_row = new ProxyChoiceRow(proxy, card);
    subtitle_line->addWidget(proxy_row, 1);
    layout->addLayout(subtitle_line);

    url_input = new QLineEdit(server_url, card);
    url_input->setPlaceholderText(tr("Server URL (e.g. https://mycompany.odoo.com)"));
    url_input->setAccessibleName(tr("Server URL"));
    url_input->setStyleSheet(field_style);
    layout->addWidget(url_input);

    db_input = new QLineEdit(database_name, card);
    db_input->setPlaceholderText(tr("Database Name"));
    db_input->setAccessibleName(tr("Database name"));
    db_input->setStyleSheet(field_style);
    layout->addWidget(db_input);

    layout->addStretch();

    save_button = new QPushButton(tr("Save Configuration"), card);
    save_button->setFixedHeight(50);
    save_button->setCursor(Qt::PointingHandCursor);
    save_button->setAutoDefault(false);
    save_button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #163945; color: white; border: none; border-radius: 6px; "
        "font-size: 16px; font-weight: 600; }"
        "QPushButton:hover { background: #5DE3A6; color: #163945; }"
        "QPushButton:pressed { background: #48D696; }"));
    connect(save_button, &QPushButton::clicked, this, &ConnectionConfigDialog::save_config);
    layout->addWidget(save_button);

    // Enter saves; no button is the dialog's default, so nothing else reacts to it.
    connect(url_input, &QLineEdit::returnPressed, this, &ConnectionConfigDialog::save_config);
    connect(db_input, &QLineEdit::returnPressed, this, &ConnectionConfigDialog::save_config);
    connect(proxy_row->choice_box->lineEdit(), &QLineEdit::returnPressed, this,
            &ConnectionConfigDialog::save_config);
}

void ConnectionConfigDialog::save_config()
{
    const QString url = url_input->text().trimmed();
    const QString db = db_input->text().trimmed();
    if (url.isEmpty() || db.isEmpty()) {
        ModernMessageBox::warning(this, tr("Missing Fields"),
                                  tr("Please enter both Server URL and Database Name."));
        return;
    }
    if (const QString problem = proxy_row->problem(); !problem.isEmpty()) {
        ModernMessageBox::warning(this, tr("Proxy"), problem);
        return;
    }
    server_url = url;
    database_name = db;
    proxy = proxy_row->choice();
    const CredentialStore store;
    store.write(CredentialStore::server_url_entry, server_url);
    store.write(CredentialStore::database_entry, database_name);
    accept();
}

#include "ui/settings/settings_dialog.h"

#include "core/agent_config.h"
#include "core/screenshot_policy.h"
#include "core/settings_keys.h"
#include "ui/desktop/desktop_services.h"
#include "ui/theme/theme.h"
#include "ui/widgets/drag_to_move.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/proxy_choice_row.h"
#include "ui/widgets/text_room.h"
#include "ui/widgets/translucent_window.h"

#include <QColor>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Where sign-in connects when nothing is stored: an Odoo on this machine.

} // namespace

SettingsDialog::SettingsDialog(QWidget* parent, const QStringList& refused,
                               const QString& server_note)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      auth_settings(settings_keys::organisation, settings_keys::auth::group)
{
    new DragToMove(this);
    setWindowTitle(tr("Settings"));
    setFixedSize(500, 380); // while the card is built

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("SettingsCard"));
    card->setStyleSheet(QStringLiteral("QFrame#SettingsCard { background-color: white;"
                                       " border-radius: 12px; border: 1px solid %1; }")
                            .arg(theme::hairline));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(20);
    shadow->setOffset(8, 4);
    shadow->setColor(QColor(0, 0, 0, theme::shadow_alpha_strong));
    card->setGraphicsEffect(shadow);
    outer->addWidget(card);
    make_translucent_or_masked(*this, *card, 12);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(18);

    auto* title_row = new QHBoxLayout();
    auto* title = new QLabel(tr("Application Settings"), card);
    title->setStyleSheet(QStringLiteral("QLabel { font-size: 22px; font-weight: 700; color: %1;"
                                        " border: none; background: transparent; }")
                             .arg(theme::text_primary));
    title_row->addWidget(title);
    title_row->addStretch();
    close_x_btn = new QPushButton(QStringLiteral("✕"), card);
    close_x_btn->setFixedSize(30, 30);
    close_x_btn->setCursor(Qt::PointingHandCursor);
    close_x_btn->setAccessibleName(tr("Close settings without saving"));
    close_x_btn->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                       " font-size: 16px; font-weight: bold; }"
                       "QPushButton:hover { color: %2; background-color: %3;"
                       " border-radius: 15px; }"
                       "QPushButton:focus { border: 2px solid %4; border-radius: 15px; }")
            .arg(theme::text_muted, theme::text_primary, theme::hairline, theme::focus_blue));
    connect(close_x_btn, &QPushButton::clicked, this, &QDialog::reject);
    title_row->addWidget(close_x_btn);
    column->addLayout(title_row);

    auto* subtitle = new QLabel(tr("Configure your connection details below."), card);
    subtitle->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; color: %1;"
                                           " margin-bottom: 5px; border: none;"
                                           " background: transparent; }")
                                .arg(theme::text_muted));
    // The proxy shares the subtitle's line: the card has no height to spare.
    auto* subtitle_line = new QHBoxLayout;
    subtitle_line->setSpacing(6);
    subtitle->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred); // never cut short
    subtitle_line->addWidget(subtitle);
    proxy_row = new ProxyChoiceRow(ProxyChoice::stored(), card);
    subtitle_line->addWidget(proxy_row, 1);
    column->addLayout(subtitle_line);

    url_input = create_input(
        tr("Server URL"),
        auth_settings.value(settings_keys::auth::odoo_url, settings_keys::auth::default_odoo_url)
            .toString());
    url_input->setAccessibleName(tr("Server URL"));
    column->addWidget(url_input);
    db_input = create_input(
        tr("Database Name"),
        auth_settings.value(settings_keys::auth::odoo_db, settings_keys::auth::default_odoo_db)
            .toString());
    db_input->setAccessibleName(tr("Database Name"));
    column->addWidget(db_input);
    // Which probes are live here: what the screenshots and activity can hold.
    probes_label = new QLabel(desktop().live_probes(), card);
    probes_label->setWordWrap(true);
    probes_label->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; color: %1;"
                                               " border: none; background: transparent; }")
                                    .arg(theme::text_muted));
    column->addWidget(probes_label);
    // What the server's screenshot policy, as last received, allows.
    policy_label = new QLabel(screenshot_policy_text(), card);
    policy_label->setWordWrap(true);
    policy_label->setAccessibleName(tr("Screenshot policy"));
    policy_label->setStyleSheet(probes_label->styleSheet());
    column->addWidget(policy_label);
    const int text_width = 500 - 2 * 10 - 2 * 40;
    int extra = probes_label->heightForWidth(text_width) +
                policy_label->heightForWidth(text_width) + 2 * column->spacing();
    if (!refused.isEmpty()) {
        // Plain text: the lines carry recorded values.
        refused_label =
            new QLabel(tr("Refused by the server:\n%1").arg(refused.join(QLatin1Char('\n'))), card);
        refused_label->setTextFormat(Qt::PlainText);
        refused_label->setWordWrap(true);
        refused_label->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; color: %1;"
                                                    " border: none; background: transparent; }")
                                         .arg(theme::text_secondary));
        column->addWidget(refused_label);
        extra += refused_label->heightForWidth(text_width) + column->spacing();
    }
    if (!server_note.isEmpty()) {
        server_note_label = new QLabel(server_note, card);
        server_note_label->setTextFormat(Qt::PlainText);
        server_note_label->setWordWrap(true);
        server_note_label->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; color: %1;"
                                                        " border: none; background: transparent; }")
                                             .arg(theme::text_secondary));
        column->addWidget(server_note_label);
        extra += server_note_label->heightForWidth(text_width) + column->spacing();
    }
    // The card grows by those lines, so the fields keep their height.
    const QSize english_size(500, 380 + extra);
    setFixedSize(english_size);
    column->addStretch();

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    close_btn = new QPushButton(tr("Close"), card);
    close_btn->setFixedHeight(50);
    close_btn->setCursor(Qt::PointingHandCursor);
    close_btn->setAccessibleName(tr("Close settings without saving"));
    close_btn->setAutoDefault(false);
    close_btn->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; color: %3;"
                       " border-radius: 6px; font-size: 16px; font-weight: 600; }"
                       "QPushButton:hover { background-color: %4; color: %5; }"
                       "QPushButton:focus { border: 2px solid %6; }")
            .arg(theme::surface_grey, theme::border, theme::text_secondary, theme::hairline,
                 theme::text_primary, theme::focus_blue));
    connect(close_btn, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close_btn);

    // "&&" shows one ampersand; a single one would mark a mnemonic.
    save_btn = new QPushButton(tr("Save && Restart"), card);
    save_btn->setFixedHeight(50);
    save_btn->setCursor(Qt::PointingHandCursor);
    save_btn->setAccessibleName(tr("Save settings and close the application"));
    save_btn->setAutoDefault(false);
    save_btn->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: none; color: white;"
                       " border-radius: 6px; font-size: 16px; font-weight: 600; }"
                       "QPushButton:hover { background-color: %2; color: %1; }"
                       "QPushButton:pressed { background-color: %3; }"
                       "QPushButton:focus { border: 2px solid %2; }")
            .arg(theme::brand, theme::accent, theme::accent_pressed));
    connect(save_btn, &QPushButton::clicked, this, &SettingsDialog::save_settings);
    buttons->addWidget(save_btn);
    column->addLayout(buttons);

    // Return saves, as in the connection settings; typing starts in the URL.
    save_btn->setDefault(true);
    url_input->setFocus();
    // A longer translation widens it.
    fix_size_to_fit(*this, english_size);
}

QLineEdit* SettingsDialog::create_input(const QString& placeholder, const QString& value)
{
    auto* input = new QLineEdit(value, this);
    input->setPlaceholderText(placeholder);
    input->setMinimumHeight(60);
    input->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 6px; padding: 0 15px;"
                       " font-size: 16px; color: %2; background-color: white; }"
                       "QLineEdit:focus { border: 2px solid %3; }")
            .arg(theme::border, theme::text_primary, theme::accent));
    return input;
}

void SettingsDialog::save_settings()
{
    const QString url = url_input->text().trimmed();
    const QString database = db_input->text().trimmed();
    if (url.isEmpty() || database.isEmpty()) {
        ModernMessageBox::warning(this, tr("Invalid Input"),
                                  tr("Server URL and Database are required."));
        return;
    }
    if (const QString problem = proxy_row->problem(); !problem.isEmpty()) {
        ModernMessageBox::warning(this, tr("Proxy"), problem);
        return;
    }
    proxy_row->choice().store();
    auth_settings.setValue(settings_keys::auth::odoo_url, url);
    auth_settings.setValue(settings_keys::auth::odoo_db, database);
    auth_settings.sync();
    ModernMessageBox::information(this, tr("Settings Saved"),
                                  tr("Application will now close to apply changes.\n"
                                     "Please manually restart the application."));

    // The window's quit handler stops a running session; the new connection
    // applies from the next sign-in.
    QCoreApplication::quit();
}

QString SettingsDialog::screenshot_policy_text()
{
    QSettings stored(settings_keys::organisation, settings_keys::agent_config::group);
    QJsonObject config;
    ScreenshotPolicy::read_back(config, stored);
    const qint64 minutes = agent_config::screenshot_minutes_in_use(
        stored
            .value(settings_keys::agent_config::screenshot_interval,
                   agent_config::default_screenshot_minutes)
            .toLongLong());
    return ScreenshotPolicy::from_config(config).sentence(minutes);
}

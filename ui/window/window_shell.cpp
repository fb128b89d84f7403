// The window shell: window-wide style, sidebar, header with the big timer and
// the play/stop button, page navigation, profile menu, sign-out and settings.
#include "core/clock.h"
#include "core/settings_keys.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "ui/dashboard/dashboard_view.h"
#include "ui/desktop/credential_store.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/settings/settings_dialog.h"
#include "ui/theme/theme.h"
#include "ui/timer/circular_button.h"
#include "ui/tracking/console.h"
#include "ui/widgets/plain_text.h"
#include "ui/window/notice_bar.h"
#include "ui/window/status_notices.h"
#include "ui/window/time_tracking_main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// The stored user name of the Auth group, absent when none is stored.
std::optional<QString> stored_username()
{
    QSettings settings(settings_keys::organisation, settings_keys::auth::group);
    const QVariant name = settings.value(settings_keys::auth::username);
    if (!name.isValid()) {
        return std::nullopt;
    }
    return name.toString();
}

QString window_style()
{
    return QStringLiteral("QWidget { color: ") % theme::text_primary %
           QStringLiteral("; }"
                          "QScrollBar:vertical { border: none; background: ") %
           theme::surface_grey %
           QStringLiteral("; width: 10px; border-radius: 5px; margin: 0; }"
                          "QScrollBar::handle:vertical { background: ") %
           theme::border %
           QStringLiteral("; min-height: 20px; border-radius: 5px; }"
                          "QScrollBar::handle:vertical:hover { background: ") %
           theme::border_hover %
           QStringLiteral("; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical "
                          "{ height: 0px; border: none; background: none; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical "
                          "{ background: none; }"
                          "QToolTip { background-color: ") %
           theme::text_primary % QStringLiteral("; color: white; border: none; padding: 5px; }");
}

QString nav_button_style()
{
    return QStringLiteral("QPushButton { background-color: transparent; border: none; "
                          "border-radius: 12px; font-size: 24px; color: ") %
           theme::nav_idle %
           QStringLiteral("; }"
                          "QPushButton:hover { background-color: ") %
           theme::white_10 %
           QStringLiteral("; color: white; }"
                          "QPushButton:checked { background-color: ") %
           theme::accent_20 % QStringLiteral("; color: ") % theme::accent %
           QStringLiteral("; }"
                          "QPushButton:focus { border: 2px solid ") %
           theme::accent % QStringLiteral("; }");
}

QString header_style()
{
    return QStringLiteral("QFrame#HeaderFrame { background-color: ") % theme::brand %
           QStringLiteral("; border: none; }");
}

QString label_style(QLatin1String colour, int px, int weight, const QString& extra = QString())
{
    return QStringLiteral("color: ") % colour % QStringLiteral("; font-size: ") %
           QString::number(px) % QStringLiteral("px; font-weight: ") % QString::number(weight) %
           QStringLiteral("; background: transparent;") % extra;
}

} // namespace

void TimeTrackingMainWindow::init_ui()
{
    setStyleSheet(window_style());
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(create_sidebar());
    layout->addWidget(create_content_area(), 1);
    setCentralWidget(central);
}

QFrame* TimeTrackingMainWindow::create_sidebar()
{
    auto* sidebar = new QFrame;
    sidebar->setObjectName(QStringLiteral("Sidebar"));
    sidebar->setFixedWidth(80);
    sidebar->setStyleSheet(QStringLiteral("QFrame#Sidebar { background-color: ") % theme::brand %
                           QStringLiteral("; border: none; border-right: 1px solid ") %
                           theme::brand_edge % QStringLiteral("; }"));
    auto* layout = new QVBoxLayout(sidebar);
    layout->setContentsMargins(0, 20, 0, 20);
    layout->setSpacing(15);
    layout->setAlignment(Qt::AlignHCenter);

    // "User" when no name is stored; an empty stored name shows "U".
    const QString name = stored_username().value_or(tr("User"));
    const QString initial = name.isEmpty() ? QStringLiteral("U") : name.left(1).toUpper();
    auto* holder = new QWidget;
    auto* holder_layout = new QVBoxLayout(holder);
    holder_layout->setContentsMargins(0, 5, 0, 15);
    profile_btn_ = new QPushButton(initial);
    profile_btn_->setObjectName(QStringLiteral("profile_btn"));
    profile_btn_->setFixedSize(50, 50);
    profile_btn_->setCursor(Qt::PointingHandCursor);
    profile_btn_->setAccessibleName(tr("Profile menu"));
    profile_btn_->setStyleSheet(QStringLiteral("QPushButton { background-color: ") % theme::accent %
                                QStringLiteral("; border: 2px solid ") % theme::accent_edge %
                                QStringLiteral("; border-radius: 25px; color: ") % theme::brand %
                                QStringLiteral("; font-size: 20px; font-weight: bold; }"
                                               "QPushButton:hover { background-color: ") %
                                theme::accent_hover %
                                QStringLiteral("; }"
                                               "QPushButton:focus { border: 2px solid white; }"));
    connect(profile_btn_, &QPushButton::clicked, this, &TimeTrackingMainWindow::show_profile_menu);
    holder_layout->addWidget(profile_btn_, 0, Qt::AlignHCenter);
    layout->addWidget(holder, 0, Qt::AlignHCenter);

    auto* divider = new QFrame;
    divider->setFixedSize(40, 1);
    divider->setStyleSheet(QStringLiteral("background-color: ") % theme::white_20 %
                           QStringLiteral("; border: none;"));
    layout->addWidget(divider, 0, Qt::AlignHCenter);

    nav_group_ = new QButtonGroup(this);
    nav_group_->setExclusive(true);
    struct NavEntry {
        QString glyph;
        QString name;
        int page; // -1: the settings button
    };
    const NavEntry entries[] = {
        {QStringLiteral("⏱"), tr("Timer"), 0},
        {QStringLiteral("📊"), tr("Dashboard"), 1},
        {QStringLiteral("📷"), tr("Screenshots"), 2},
        {QStringLiteral("⚙"), tr("Settings"), -1},
    };
    for (const NavEntry& entry : entries) {
        auto* button = new QPushButton(entry.glyph);
        button->setFixedSize(50, 50);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(nav_button_style());
        // Keyboard users get the ring; a click does not leave one behind.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAccessibleName(entry.name);
        button->setToolTip(entry.name);
        if (entry.page >= 0) {
            button->setCheckable(true);
            nav_group_->addButton(button, entry.page);
            connect(button, &QPushButton::clicked, this,
                    [this, page = entry.page] { switch_view(page); });
        } else {
            connect(button, &QPushButton::clicked, this, &TimeTrackingMainWindow::show_settings);
        }
        nav_buttons_.append(button);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    nav_buttons_.first()->setChecked(true);
    layout->addStretch();
    return sidebar;
}

QWidget* TimeTrackingMainWindow::create_content_area()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(create_header());
    signed_out_bar_ = new NoticeBar(QStringLiteral("SignedOutBar"));
    write_failure_bar_ = new NoticeBar(QStringLiteral("WriteFailureBar"));
    session_notice_bar_ = new NoticeBar(QStringLiteral("SessionNoticeBar"));
    session_notice_bar_->set_dismiss_button(true);
    layout->addWidget(signed_out_bar_);
    layout->addWidget(write_failure_bar_);
    layout->addWidget(session_notice_bar_);
    stack_ = new QStackedWidget;
    stack_->addWidget(create_timer_view());
    stack_->addWidget(create_dashboard_view());
    stack_->addWidget(create_screenshots_view());
    stack_->setCurrentIndex(0);
    layout->addWidget(stack_, 1);
    return content;
}

QFrame* TimeTrackingMainWindow::create_header()
{
    header_frame_ = new QFrame;
    header_frame_->setObjectName(QStringLiteral("HeaderFrame"));
    header_frame_->setFixedHeight(85);
    auto* layout = new QHBoxLayout(header_frame_);
    // 3 px above and below (not 10): the timer, today's total and the
    // sync-state line under it need 79 of the 85 px.
    layout->setContentsMargins(40, 3, 40, 3);
    layout->setSpacing(20);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->setAlignment(Qt::AlignVCenter);
    project_label_ = ElidedLabel::for_outside_text(tr("Select a task to start tracking"));
    task_label_ = ElidedLabel::for_outside_text(tr("Projects & Tasks"));
    titles->addWidget(project_label_);
    titles->addWidget(task_label_);
    // The titles take the room the timer leaves and elide within it.
    layout->addLayout(titles, 1);

    auto* right = new QHBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(20);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* times = new QVBoxLayout;
    times->setSpacing(0);
    // Both change every second while tracking: sized for their widest text,
    // so that a tick repaints them without a relayout of the header.
    timer_display_ = new SteadyLabel(QStringLiteral("00:00:00"), QStringLiteral("00:00:00"));
    timer_display_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    const QString zeros = QStringLiteral("00");
    today_label_ = new SteadyLabel(tr("Worked Today: %1h %2m").arg(0).arg(0),
                                   tr("Worked Today: %1h %2m %3s").arg(zeros, zeros, zeros));
    today_label_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The header is one flat colour: the clocks paint it themselves, so their
    // per-second repaint leaves the header and the window under it alone.
    timer_display_->set_backdrop(QColor(theme::brand));
    today_label_->set_backdrop(QColor(theme::brand));
    sync_state_label_ = new QLabel;
    sync_state_label_->setObjectName(QStringLiteral("SyncStateLine"));
    sync_state_label_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    sync_state_label_->setTextFormat(Qt::PlainText);
    times->addWidget(timer_display_);
    times->addWidget(today_label_);
    times->addWidget(sync_state_label_);
    right->addLayout(times);
    toggle_btn_ = new CircularButton(QStringLiteral("▶"), theme::accent);
    toggle_btn_->setAccessibleName(tr("Start tracking"));
    connect(toggle_btn_, &QPushButton::clicked, this, &TimeTrackingMainWindow::toggle_tracking);
    right->addWidget(toggle_btn_);
    layout->addLayout(right);

    update_ui_not_tracking();
    return header_frame_;
}

void TimeTrackingMainWindow::update_ui_tracking()
{
    try {
        toggle_btn_->icon_text = QStringLiteral("⏸");
        toggle_btn_->color = theme::stop_red;
        toggle_btn_->setAccessibleName(tr("Stop tracking"));
        toggle_btn_->update();
        header_frame_->setStyleSheet(header_style());
        project_label_->setStyleSheet(label_style(theme::white, 20, 700));
        task_label_->setStyleSheet(label_style(theme::white_60, 13, 500));
        timer_display_->setStyleSheet(label_style(theme::white, 32, 700));
        today_label_->setStyleSheet(
            label_style(theme::white_60, 13, 500, QStringLiteral(" margin-top: -5px;")));
        sync_state_label_->setStyleSheet(
            label_style(theme::white_60, 11, 400, QStringLiteral(" margin-top: -2px;")));
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error in update_ui_tracking: ") % QString::fromUtf8(e.what()));
    }
}

void TimeTrackingMainWindow::update_ui_not_tracking()
{
    try {
        toggle_btn_->icon_text = QStringLiteral("▶");
        toggle_btn_->color = theme::accent;
        toggle_btn_->setAccessibleName(tr("Start tracking"));
        toggle_btn_->update();
        header_frame_->setStyleSheet(header_style());
        project_label_->setStyleSheet(label_style(theme::white, 20, 700));
        task_label_->setStyleSheet(label_style(theme::white_60, 13, 400));
        timer_display_->setStyleSheet(label_style(theme::white, 32, 700));
        today_label_->setStyleSheet(
            label_style(theme::white_60, 13, 500, QStringLiteral(" margin-top: -5px;")));
        sync_state_label_->setStyleSheet(
            label_style(theme::white_60, 11, 400, QStringLiteral(" margin-top: -2px;")));
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error in update_ui_not_tracking: ") %
                     QString::fromUtf8(e.what()));
    }
}

void TimeTrackingMainWindow::switch_view(int index)
{
    stack_->setCurrentIndex(index);
    if (index == 1) {
        // Today's total first, so the dashboard's first card shows it fresh.
        load_today_stats();
        dashboard_view_->load_dashboard_data();
    } else if (index == 2) {
        screenshots_view_->load_screenshots_data();
    }
}

void TimeTrackingMainWindow::show_profile_menu()
{
    console_line(QStringLiteral("DEBUG: Loading Profile Menu... (Large Version)"));
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ProfileMenu"));
    menu.setMinimumWidth(300);
    menu.setStyleSheet(QStringLiteral("QMenu { background-color: white; border: 1px solid ") %
                       theme::border %
                       QStringLiteral("; padding: 15px; border-radius: 8px; }"
                                      "QMenu::item { padding: 12px 25px; font-size: 18px; "
                                      "color: ") %
                       theme::text_primary %
                       QStringLiteral("; }"
                                      "QMenu::item:selected { background-color: ") %
                       theme::hairline %
                       QStringLiteral("; border-radius: 4px; }"
                                      "QMenu::separator { height: 1px; background: ") %
                       theme::hairline % QStringLiteral("; margin: 8px 0px; }"));

    auto* name_label = ElidedLabel::for_outside_text(stored_username().value_or(tr("User")), &menu);
    name_label->setMaximumWidth(600);
    name_label->setObjectName(QStringLiteral("ProfileName"));
    name_label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px; color: ") %
                              theme::text_primary % QStringLiteral("; padding: 5px 25px;"));
    auto* name_action = new QWidgetAction(&menu);
    name_action->setDefaultWidget(name_label);
    name_action->setEnabled(false);
    menu.addAction(name_action);
    menu.addSeparator();
    QAction* sign_out = menu.addAction(tr("Sign out"));
    connect(sign_out, &QAction::triggered, this, &TimeTrackingMainWindow::logout);

    menu.exec(profile_btn_->mapToGlobal(profile_btn_->rect().bottomRight()));
}

void TimeTrackingMainWindow::logout()
{
    if (is_tracking()) {
        stop_tracking(true);
        await_screenshots();
    }
    // The next start asks for the password again.
    {
        QSettings auth(settings_keys::organisation, settings_keys::auth::group);
        auth.remove(settings_keys::auth::password);
        CredentialStore().remove(CredentialStore::password_entry);
    }
    QMessageBox::information(this, tr("Signed Out"), tr("You have been signed out successfully."));
    QCoreApplication::quit();
}

void TimeTrackingMainWindow::show_settings()
{
    // What the sync-state line counts as refused, one line a row.
    QStringList refused;
    try {
        for (const RefusedRow& row : db_->refused_rows(api_->uid)) {
            const QString what = row.table != QueueTable::Entries       ? tr("Screenshot")
                                 : row.action == QLatin1String("start") ? tr("Entry start")
                                 : row.action == QLatin1String("stop")
                                     ? tr("Entry stop")
                                     : tr("Entry %1").arg(row.action);
            refused.append(
                tr("%1 of %2 \u2014 refused %n times", nullptr, row.refusals).arg(what, row.when));
        }
    } catch (const std::exception&) {
        // An unreadable store lists nothing; its own bar says why.
    }
    SettingsDialog dialog(this, refused, status_notices_->offline_times_note());
    dialog.exec();
}

QWidget* TimeTrackingMainWindow::create_dashboard_view()
{
    // The running session counts, as in the header's "Worked Today".
    dashboard_view_ = new DashboardView(*api_, *db_, [this] { return today_total_seconds(); });
    return dashboard_view_;
}

QWidget* TimeTrackingMainWindow::create_screenshots_view()
{
    screenshots_view_ = new ScreenshotsView(*api_, *db_);
    screenshots_view_->set_review(review_.get());
    return screenshots_view_;
}

#include "ui/presence/idle_dialog.h"

#include "core/clock.h"
#include "ui/desktop/desktop_services.h"
#include "ui/theme/theme.h"
#include "ui/widgets/drag_to_move.h"
#include "ui/widgets/translucent_window.h"

#include <QColor>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// Colours of this dialog only: the warm "paused" accent and the hover teal.
constexpr QLatin1String pause_orange = theme::latin1("#FF991F");
constexpr QLatin1String pause_orange_bg = theme::latin1("#FFFAE6");
constexpr QLatin1String idle_red = theme::latin1("#FF5630");
constexpr QLatin1String resume_hover = theme::latin1("#32697A");

IdleDialog::Responder& responder()
{
    static IdleDialog::Responder instance;
    return instance;
}

QString font_css(int px, int weight)
{
    return QStringLiteral("font-family: %1; font-size: %2px; font-weight: %3;")
        .arg(theme::font_stack)
        .arg(px)
        .arg(weight);
}

} // namespace

IdleDialog::IdleDialog(int idle_seconds, QWidget* parent, agent_config::IdleTimePolicy policy,
                       QTime idle_since, bool away_time_removable)
    : QDialog(parent), idle_seconds_(idle_seconds)
{
    new DragToMove(this);
    setWindowTitle(tr("Are you still working?"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    // The width is fixed; the height grows from 320 to fit the question.
    setFixedWidth(dialog_width);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("IdleCard"));
    card->setStyleSheet(
        QStringLiteral(
            "#IdleCard { background-color: %1; border-radius: 12px; border: 1px solid %2; }")
            .arg(theme::white, theme::hairline));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, theme::shadow_alpha_strong));
    card->setGraphicsEffect(shadow);
    outer->addWidget(card);
    make_translucent_or_masked(*this, *card, 12);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(20);

    auto* icon = new QLabel(QStringLiteral("⏸"), card);
    icon->setFixedSize(80, 80);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("font-size: 48px; color: %1; background-color: %2; "
                                       "border-radius: 30px; padding: 10px;")
                            .arg(pause_orange, pause_orange_bg));
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    title_label_ = new QLabel(
        tr("Hi. It seems you were away.\nWill you start working now, or are you still on break?"),
        card);
    title_label_->setAlignment(Qt::AlignCenter);
    title_label_->setWordWrap(true);
    title_label_->setStyleSheet(
        font_css(18, 700) +
        QStringLiteral(" color: %1; margin-top: 10px;").arg(theme::text_primary));
    layout->addWidget(title_label_);

    counter_label_ = new QLabel(idle_text(idle_seconds_), card);
    counter_label_->setAlignment(Qt::AlignCenter);
    counter_label_->setStyleSheet(font_css(15, 600) + QStringLiteral(" color: %1;").arg(idle_red));
    layout->addWidget(counter_label_);

    // Without the moment given, the stretch began the shown seconds ago.
    if (!idle_since.isValid()) {
        idle_since = agent_clock::now().addSecs(-idle_seconds_).time();
    }
    outcome_label_ =
        new QLabel(outcome_text(policy, idle_seconds_, idle_since, away_time_removable), card);
    outcome_label_->setAlignment(Qt::AlignCenter);
    outcome_label_->setWordWrap(true);
    outcome_label_->setStyleSheet(font_css(14, 500) +
                                  QStringLiteral(" color: %1;").arg(theme::text_secondary));
    layout->addWidget(outcome_label_);
    layout->addStretch();

    if (policy == agent_config::IdleTimePolicy::Ask && away_time_removable) {
        count_btn_ = new QPushButton(tr("Count the %1 min as work").arg(idle_seconds_ / 60), card);
        count_btn_->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; "
                           "border-radius: 6px; color: %2; font-weight: bold; font-size: 13px; }"
                           "QPushButton:hover { background-color: %3; }"
                           "QPushButton:focus { border: 2px solid %4; }")
                .arg(theme::brand_light, theme::brand, theme::surface_grey, theme::brand_light));
        count_btn_->setFixedHeight(40);
        count_btn_->setCursor(Qt::PointingHandCursor);
        count_btn_->setAutoDefault(false);
        connect(count_btn_, &QPushButton::clicked, this, [this] { done(count_as_work); });
        layout->addWidget(count_btn_);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    break_btn_ = new QPushButton(tr("I'M ON BREAK"), card);
    break_btn_->setAccessibleName(tr("I'm on break"));
    break_btn_->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; border-radius: "
                       "6px; color: %3; font-weight: bold; font-size: 13px; }"
                       "QPushButton:hover { background-color: %4; color: %5; }"
                       "QPushButton:focus { border: 2px solid %6; }")
            .arg(theme::white, theme::border, theme::text_secondary, theme::surface_grey,
                 theme::text_primary, theme::brand_light));
    resume_btn_ = new QPushButton(tr("START WORKING AGAIN"), card);
    resume_btn_->setAccessibleName(tr("Start working again"));
    resume_btn_->setStyleSheet(
        QStringLiteral("QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:1 %2); border: none; border-radius: 6px; color: white; "
                       "font-weight: bold; font-size: 13px; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:focus { border: 2px solid %4; }")
            .arg(theme::brand, theme::brand_light, resume_hover, theme::accent));
    for (QPushButton* button : {break_btn_, resume_btn_}) {
        button->setFixedHeight(45);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(break_btn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(resume_btn_, &QPushButton::clicked, this, &QDialog::accept);
    // Return means "start working again", wherever the focus is.
    resume_btn_->setDefault(true);
    resume_btn_->setFocus();

    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &IdleDialog::tick);
    timer_->start();
    fit_height();
}

void IdleDialog::fit_height()
{
    const int needed = layout()->totalHeightForWidth(dialog_width);
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().height() : needed;
    setFixedHeight(std::min(std::max(min_height, needed), std::max(min_height, available)));
}

QString IdleDialog::outcome_text(agent_config::IdleTimePolicy policy, int idle_seconds,
                                 QTime idle_since, bool away_time_removable)
{
    const QString since = idle_since.toString(QStringLiteral("HH:mm"));
    const int minutes = idle_seconds / 60;
    if (policy == agent_config::IdleTimePolicy::Keep) {
        return tr("The %1 min since %2 were counted as work.").arg(minutes).arg(since);
    }
    if (!away_time_removable) {
        return tr("The server could not take the away time off: the %1 min since %2 stay counted "
                  "as work.")
            .arg(minutes)
            .arg(since);
    }
    return tr("The %1 min since %2 were not counted as work: the entry ends at %2.")
        .arg(minutes)
        .arg(since);
}

QString IdleDialog::idle_text(int seconds)
{
    return tr("You were idle for: %1m %2s").arg(seconds / 60).arg(seconds % 60);
}

void IdleDialog::set_test_responder(Responder r)
{
    responder() = std::move(r);
}

void IdleDialog::tick()
{
    ++idle_seconds_;
    counter_label_->setText(idle_text(idle_seconds_));
}

void IdleDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once mapped: focus cannot go to a window the display has not shown yet.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) {
            desktop().bring_window_to_front(this);
        }
    });
    if (responder()) {
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && responder()) {
                responder()(*this);
            }
        });
    }
}

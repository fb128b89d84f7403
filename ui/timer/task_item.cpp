#include "ui/timer/task_item.h"

#include "ui/theme/theme.h"
#include "ui/widgets/plain_text.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// One sheet for every card, by object name. It is set once on the cards'
// container: a card of its own sheets would be parsed and polished anew
// each time the task pane is built.
const QString& TaskItem::style_sheet()
{
    static const QString style =
        QStringLiteral("QFrame#task_card { background-color: white; border: 1px solid ") %
        theme::border %
        QStringLiteral("; border-radius: 12px; }"
                       "QFrame#task_card:hover { background-color: ") %
        theme::surface_pane % QStringLiteral("; border: 1px solid ") % theme::focus_blue %
        QStringLiteral("; }"
                       "QLabel#task_name { font-size: 15px; font-weight: 600; color: ") %
        theme::text_primary %
        QStringLiteral("; border: none; background: transparent; }"
                       "QLabel#task_project { font-size: 12px; font-weight: 500; color: ") %
        theme::text_muted %
        QStringLiteral("; border: none; background: transparent; }"
                       "QPushButton#task_play { background-color: white; border: 2px solid ") %
        theme::border % QStringLiteral("; border-radius: 18px; color: ") % theme::go_green %
        QStringLiteral("; font-size: 14px; font-weight: bold; padding-bottom: 2px; }"
                       "QPushButton#task_play:hover { background-color: ") %
        theme::go_green % QStringLiteral("; color: white; border: 2px solid ") % theme::go_green %
        QStringLiteral("; }"
                       "QPushButton#task_play:pressed { background-color: ") %
        theme::go_green_pressed % QStringLiteral("; border: 2px solid ") % theme::go_green_pressed %
        QStringLiteral("; }"
                       "QPushButton#task_play:focus { border: 2px solid ") %
        theme::focus_blue % QStringLiteral("; }");
    return style;
}

TaskItem::TaskItem(const QJsonObject& task, QWidget* parent) : QFrame(parent), task_(task)
{
    setObjectName(QStringLiteral("task_card"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 12, 15, 12);
    layout->setSpacing(15);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // Names elide on one line: the widest name must not push every card's
    // play button out of the viewport.
    auto* name = ElidedLabel::for_outside_text(display_name(task), this);
    name->setObjectName(QStringLiteral("task_name"));
    // Presses on the texts belong to the card (they select the task).
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    if (const auto project = project_name(task)) {
        auto* project_line = ElidedLabel::for_outside_text(*project, this);
        project_line->setObjectName(QStringLiteral("task_project"));
        project_line->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(project_line);
    }
    layout->addLayout(texts, 1);

    play_btn_ = new QPushButton(QStringLiteral("▶"), this);
    play_btn_->setObjectName(QStringLiteral("task_play"));
    play_btn_->setFixedSize(36, 36);
    play_btn_->setCursor(Qt::PointingHandCursor);
    play_btn_->setToolTip(tr("Start Tracking"));
    // The name ends the text: with its stray overrides gone it reorders nothing.
    play_btn_->setAccessibleName(
        tr("Start tracking %1").arg(plain_text::shown(display_name(task))));
    play_btn_->setFocusPolicy(Qt::TabFocus);
    connect(play_btn_, &QPushButton::clicked, this, [this] { emit start_clicked(task_); });

    // The texts ignore the mouse, so the card carries the name's tooltip.
    // Each name is isolated in the accessible name: an override in one
    // cannot turn the other around.
    const std::optional<QString> project = project_name(task);
    setToolTip(plain_text::tool_tip(plain_text::shown(display_name(task))));
    setAccessibleName(project ? plain_text::isolated(display_name(task)) % QStringLiteral(" — ") %
                                    plain_text::isolated(*project)
                              : plain_text::shown(display_name(task)));
    layout->addWidget(play_btn_);
}

QString TaskItem::display_name(const QJsonObject& task)
{
    const QJsonValue name = task.value(QStringLiteral("name"));
    return name.isString() ? name.toString() : tr("Untitled Task");
}

std::optional<QString> TaskItem::project_name(const QJsonObject& task)
{
    const QJsonValue project = task.value(QStringLiteral("project_id"));
    if (!project.isArray() || project.toArray().size() < 2) {
        return std::nullopt;
    }
    return project.toArray().at(1).toVariant().toString();
}

void TaskItem::mousePressEvent(QMouseEvent* event)
{
    emit select_clicked(task_);
    QFrame::mousePressEvent(event);
}

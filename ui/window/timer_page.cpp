// The timer page: project pane with search and project list, task pane with
// one card per task, and loading the tasks from the server or the cache.
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "ui/theme/letter_spacing.h"
#include "ui/theme/theme.h"
#include "ui/timer/search_focus_filter.h"
#include "ui/timer/task_item.h"
#include "ui/tracking/console.h"
#include "ui/widgets/placeholder_room.h"
#include "ui/widgets/plain_text.h"
#include "ui/window/data_loader.h"
#include "ui/window/time_tracking_main_window.h"

#include <algorithm>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The first row's source text: the row itself carries no project name.
const char* const all_tasks_row = QT_TRANSLATE_NOOP("TimeTrackingMainWindow", "All Tasks");

// The task pane's title: a project's name or the pane's own words, tightened
// where the script takes it.
void show_project_title(ElidedLabel& label, const QString& text)
{
    label.setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 900; color: ") %
                        theme::brand % QStringLiteral("; letter-spacing: ") %
                        QString::number(theme::letter_spacing_for(text, -0.5)) %
                        QStringLiteral("px; background: transparent;"));
    label.setText(text);
}

QLabel* caption(const QString& text, qreal spacing_px, int margin_top = 0)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: bold; color: ") %
                         theme::text_muted % QStringLiteral("; letter-spacing: ") %
                         QString::number(theme::letter_spacing_for(text, spacing_px)) %
                         QStringLiteral("px; margin-top: ") % QString::number(margin_top) %
                         QStringLiteral("px; background: transparent;"));
    return label;
}

QString project_list_style()
{
    return QStringLiteral("QListWidget { border: none; background: transparent; outline: none; }"
                          "QListWidget::item { padding: 10px 12px; border-radius: 6px; "
                          "margin-bottom: 2px; font-size: 14px; font-weight: 400; color: ") %
           theme::text_primary %
           QStringLiteral("; }"
                          "QListWidget::item:hover { background-color: ") %
           theme::hairline %
           QStringLiteral("; }"
                          "QListWidget::item:selected { background-color: ") %
           theme::accent_10 % QStringLiteral("; color: ") % theme::accent %
           QStringLiteral("; font-weight: 600; }");
}

QString sync_button_style()
{
    return QStringLiteral("QPushButton { background-color: white; border: 1px solid ") %
           theme::border % QStringLiteral("; border-radius: 18px; color: ") % theme::text_soft %
           QStringLiteral("; font-size: 13px; font-weight: 600; padding: 0px 16px; }"
                          "QPushButton:hover { background-color: ") %
           theme::surface_grey % QStringLiteral("; color: ") % theme::text_primary %
           QStringLiteral("; border: 1px solid ") % theme::border_hover %
           QStringLiteral("; }"
                          "QPushButton:focus { border: 2px solid ") %
           theme::focus_blue % QStringLiteral("; }");
}

// The group name of a task: its project's name, or "Unknown Project".
QString group_name(const QJsonObject& task)
{
    const QJsonValue project = task.value(QStringLiteral("project_id"));
    if (project.isArray() && project.toArray().size() >= 2) {
        return project.toArray().at(1).toVariant().toString();
    }
    return QCoreApplication::translate("TimeTrackingMainWindow", "Unknown Project");
}

// Rows as wide as the list's viewport, never as wide as their text, so a long
// project name elides instead of widening the list.
class ViewportWideDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

} // namespace

QWidget* TimeTrackingMainWindow::create_timer_view()
{
    auto* page = new QWidget;
    auto* page_layout = new QHBoxLayout(page);
    page_layout->setContentsMargins(0, 0, 0, 0);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setHandleWidth(1);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: ") %
                            theme::border % QStringLiteral("; }"));
    page_layout->addWidget(splitter);

    // Project pane.
    auto* projects = new QFrame;
    projects->setObjectName(QStringLiteral("ProjectPane"));
    projects->setMaximumWidth(600);
    projects->setStyleSheet(QStringLiteral("QFrame#ProjectPane { background-color: ") %
                            theme::surface_pane % QStringLiteral("; border: none; }"));
    auto* projects_layout = new QVBoxLayout(projects);
    projects_layout->setContentsMargins(20, 25, 20, 20);
    // At least 280 px with the margins; wider where its texts need it.
    projects_layout->addStrut(280 - 2 * 20);
    projects_layout->setSpacing(15);

    search_container_ = new QFrame;
    search_container_->setObjectName(QStringLiteral("SearchContainer"));
    search_container_->setStyleSheet(SearchFocusFilter::idle_style());
    auto* search_layout = new QHBoxLayout(search_container_);
    search_layout->setContentsMargins(10, 5, 10, 5);
    auto* magnifier = new QLabel(QStringLiteral("🔍"));
    magnifier->setTextFormat(Qt::PlainText);
    magnifier->setStyleSheet(QStringLiteral("font-size: 16px; color: ") % theme::text_muted %
                             QStringLiteral("; border: none; background: transparent;"));
    search_layout->addWidget(magnifier);
    search_input_ = new QLineEdit;
    search_input_->setPlaceholderText(tr("Search projects & tasks"));
    search_input_->setAccessibleName(tr("Search projects and tasks"));
    search_input_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: "
                                                "transparent; font-size: 14px; color: ") %
                                 theme::text_primary % QStringLiteral("; padding: 4px; }"));
    connect(search_input_, &QLineEdit::textChanged, this, &TimeTrackingMainWindow::filter_projects);
    search_focus_watcher_ = new SearchFocusFilter(search_container_, this);
    search_input_->installEventFilter(search_focus_watcher_);
    new PlaceholderRoom(*search_input_);
    search_layout->addWidget(search_input_);
    projects_layout->addWidget(search_container_);

    projects_layout->addWidget(caption(tr("PROJECTS"), 0.5, 15));

    project_list_ = new QListWidget;
    project_list_->setCursor(Qt::PointingHandCursor);
    project_list_->setFrameShape(QFrame::NoFrame);
    project_list_->setFocusPolicy(Qt::StrongFocus);
    project_list_->setAttribute(Qt::WA_MacShowFocusRect, false);
    project_list_->setAccessibleName(tr("Projects"));
    project_list_->setStyleSheet(project_list_style());
    // Long project names elide inside the pane rather than scroll it sideways.
    project_list_->setTextElideMode(Qt::ElideRight);
    project_list_->setWordWrap(false);
    project_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    project_list_->setItemDelegate(new ViewportWideDelegate(project_list_));
    // Only a click shows a project; moving the selection by keyboard does not.
    connect(project_list_, &QListWidget::itemClicked, this,
            &TimeTrackingMainWindow::on_project_clicked);
    projects_layout->addWidget(project_list_, 1);

    sync_projects_btn_ = new QPushButton(tr("↻ Sync Projects"));
    sync_projects_btn_->setCursor(Qt::PointingHandCursor);
    sync_projects_btn_->setFixedHeight(36);
    sync_projects_btn_->setAccessibleName(tr("Sync projects from the server"));
    sync_projects_btn_->setStyleSheet(sync_button_style());
    connect(sync_projects_btn_, &QPushButton::clicked, this,
            &TimeTrackingMainWindow::trigger_background_sync);
    projects_layout->addWidget(sync_projects_btn_, 0, Qt::AlignLeft);
    splitter->addWidget(projects);

    // Task pane.
    auto* tasks = new QFrame;
    tasks->setObjectName(QStringLiteral("TaskPane"));
    tasks->setStyleSheet(QStringLiteral("QFrame#TaskPane { background-color: white; }"));
    auto* tasks_pane_layout = new QVBoxLayout(tasks);
    tasks_pane_layout->setContentsMargins(30, 30, 30, 30);

    auto* title_block = new QVBoxLayout;
    title_block->setContentsMargins(0, 0, 0, 0);
    title_block->setSpacing(5);
    selected_project_label_ = ElidedLabel::for_outside_text(QString());
    show_project_title(*selected_project_label_, tr("Select a Project"));
    title_block->addWidget(selected_project_label_);
    auto* accent_bar = new QFrame;
    accent_bar->setFixedSize(50, 4);
    accent_bar->setStyleSheet(QStringLiteral("background-color: ") % theme::accent %
                              QStringLiteral("; border-radius: 2px; border: none;"));
    title_block->addWidget(accent_bar);
    title_block->addSpacing(5);
    title_block->addWidget(caption(tr("AVAILABLE TASKS"), 1.2));
    tasks_pane_layout->addLayout(title_block);
    tasks_pane_layout->addSpacing(15);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    tasks_container_ = new QWidget;
    tasks_container_->setObjectName(QStringLiteral("TasksContainer"));
    // The cards' rules live here once instead of on every card.
    tasks_container_->setStyleSheet(
        QStringLiteral("QWidget#TasksContainer { background: transparent; }") %
        TaskItem::style_sheet());
    tasks_layout_ = new QVBoxLayout(tasks_container_);
    tasks_layout_->setAlignment(Qt::AlignTop);
    tasks_layout_->setSpacing(10);
    scroll->setWidget(tasks_container_);
    scroll->viewport()->setAutoFillBackground(false);
    tasks_pane_layout->addWidget(scroll, 1);
    splitter->addWidget(tasks);

    splitter->setSizes({320, 800});
    splitter->setCollapsible(0, false);
    return page;
}

void TimeTrackingMainWindow::load_tasks(bool from_cache_only)
{
    project_list_->clear();
    grouped_tasks_.clear();

    const QString cache_key = DataLoader::task_cache_key(api_->uid.value_or(0));
    QJsonArray tasks;
    if (!from_cache_only && api_->is_online.load()) {
        try {
            tasks = api_->get_user_tasks();
            if (!tasks.isEmpty()) {
                db_->set_kv(cache_key, tasks);
            }
        } catch (...) {
            tasks = QJsonArray();
        }
    }
    if (tasks.isEmpty()) {
        try {
            const auto cached = db_->get_kv(cache_key);
            if (cached && cached->isArray() && !cached->toArray().isEmpty()) {
                tasks = cached->toArray();
                console_line(QStringLiteral("Loaded tasks from Offline Cache"));
            }
        } catch (...) {
            // An unreadable cache counts as empty.
        }
    }
    if (tasks.isEmpty()) {
        show_project_title(*selected_project_label_, tr("No Tasks (Offline)"));
        return;
    }

    for (const QJsonValue& value : std::as_const(tasks)) {
        const QJsonObject task = value.toObject();
        const QString name = group_name(task);
        auto group = std::find_if(grouped_tasks_.begin(), grouped_tasks_.end(),
                                  [&name](const auto& entry) { return entry.first == name; });
        if (group == grouped_tasks_.end()) {
            grouped_tasks_.emplace_back(name, QList<QJsonObject>{task});
        } else {
            group->second.append(task);
        }
    }

    // Rows in ordinal order of the names: capitals before small letters.
    QStringList names;
    for (const auto& group : grouped_tasks_) {
        names.append(group.first);
    }
    std::sort(names.begin(), names.end());
    project_list_->addItem(tr(all_tasks_row));
    for (const QString& project : std::as_const(names)) {
        // The row shows the name as shown; it finds its tasks by the whole name.
        auto* row = new QListWidgetItem(plain_text::shown(project), project_list_);
        row->setData(Qt::UserRole, project);
        row->setToolTip(plain_text::tool_tip(row->text()));
    }

    project_list_->setCurrentRow(0);
    on_project_clicked(project_list_->item(0));
}

void TimeTrackingMainWindow::on_project_clicked(QListWidgetItem* item)
{
    if (item == nullptr) {
        return;
    }
    const QVariant whole = item->data(Qt::UserRole);
    const QString name = whole.isValid() ? whole.toString() : item->text();
    const bool all = !whole.isValid() || name == QLatin1String(all_tasks_row);
    show_project_title(*selected_project_label_, all ? tr("Overview: All Tasks") : name);

    QList<QJsonObject> shown;
    for (const auto& group : grouped_tasks_) {
        if (all || group.first == name) {
            shown.append(group.second);
        }
        if (!all && group.first == name) {
            break;
        }
    }
    // The minute refresh mostly finds the same list: cards that already show
    // exactly these tasks stay, so an idle window builds and polishes nothing.
    if (shown_card_tasks() == shown) {
        return;
    }

    while (QLayoutItem* entry = tasks_layout_->takeAt(0)) {
        if (QWidget* widget = entry->widget()) {
            widget->deleteLater();
        }
        delete entry;
    }
    show_task_cards(shown);
}

QList<QJsonObject> TimeTrackingMainWindow::shown_card_tasks() const
{
    QList<QJsonObject> tasks;
    for (int i = 0; i < tasks_layout_->count(); ++i) {
        if (const auto* card = qobject_cast<const TaskItem*>(tasks_layout_->itemAt(i)->widget())) {
            tasks.append(card->task());
        }
    }
    return tasks;
}

void TimeTrackingMainWindow::show_task_cards(const QList<QJsonObject>& tasks)
{
    for (const QJsonObject& task : tasks) {
        auto* card = new TaskItem(task, tasks_container_);
        connect(card, &TaskItem::start_clicked, this, &TimeTrackingMainWindow::start_task_tracking);
        connect(card, &TaskItem::select_clicked, this, &TimeTrackingMainWindow::select_task);
        tasks_layout_->addWidget(card);
    }
    tasks_layout_->addStretch();
}

void TimeTrackingMainWindow::filter_projects(const QString& text)
{
    const QString needle = text.toLower();
    for (int row = 0; row < project_list_->count(); ++row) {
        QListWidgetItem* item = project_list_->item(row);
        item->setHidden(!item->text().toLower().contains(needle));
    }
}

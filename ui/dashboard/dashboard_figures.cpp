#include "ui/dashboard/dashboard_figures.h"

#include "server/odoo_api.h"
#include "store/database/offline_database.h"

#include <algorithm>
#include <QCoreApplication>

QString format_duration(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    return QCoreApplication::translate("DashboardFigures", "%1h %2m").arg(hours).arg(minutes);
}

QString format_task_duration(qint64 seconds)
{
    if (seconds / 3600 == 0) {
        return QCoreApplication::translate("DashboardFigures", "%1m").arg((seconds % 3600) / 60);
    }
    return format_duration(seconds);
}

QList<TaskFigure> top_tasks(QList<TaskFigure> figures, int count)
{
    std::stable_sort(figures.begin(), figures.end(), [](const TaskFigure& a, const TaskFigure& b) {
        return a.duration > b.duration;
    });
    if (figures.size() > count) {
        figures.erase(figures.begin() + count, figures.end());
    }
    return figures;
}

QList<TaskFigure> figures_from_server(const QMap<qint64, ServerTaskStat>& stats)
{
    // The map is keyed by task id; the position of each task's first entry
    // restores the order in which the server listed them.
    QList<std::pair<int, TaskFigure>> ordered;
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        ordered.append({it.value().first_seen, {it.key(), it.value().name, it.value().duration}});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TaskFigure> figures;
    for (const auto& [position, figure] : ordered) {
        figures.append(figure);
    }
    return figures;
}

QList<TaskFigure> figures_from_store(const QMap<qint64, LocalTaskStat>& stats)
{
    // The map is keyed by task id; the first start of each task restores the
    // order in which the tasks were started today.
    QList<std::pair<QDateTime, qint64>> starts;
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        starts.append({it.value().last_seen, it.key()});
    }
    std::stable_sort(starts.begin(), starts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TaskFigure> figures;
    for (const auto& [first_start, task_id] : starts) {
        figures.append({task_id, std::nullopt, 0});
    }
    return figures;
}

QString task_display_name(const TaskFigure& figure)
{
    return figure.name
               ? *figure.name
               : QCoreApplication::translate("DashboardFigures", "Task %1").arg(figure.task_id);
}

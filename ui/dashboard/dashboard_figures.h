#pragma once

#include <optional>
#include <QList>
#include <QMap>
#include <QString>

struct ServerTaskStat;
struct LocalTaskStat;

// Today's figure of one task as the dashboard ranks it.
struct TaskFigure {
    qint64 task_id = 0;
    std::optional<QString> name; // absent for local figures: shown as "Task <id>"
    qint64 duration = 0;         // whole seconds; 0 when the source has none
};

// "3h 7m" for 3 hours 7 minutes 40 seconds.
QString format_duration(qint64 seconds);
// As format_duration, without a zero hours part: "45m", "0m".
QString format_task_duration(qint64 seconds);

// The `count` longest figures, largest first; equal durations keep their order.
QList<TaskFigure> top_tasks(QList<TaskFigure> figures, int count = 5);

// Server figures in the order the server listed the tasks.
QList<TaskFigure> figures_from_server(const QMap<qint64, ServerTaskStat>& stats);
// Local figures (no name, no duration) in the order the tasks were first started today.
QList<TaskFigure> figures_from_store(const QMap<qint64, LocalTaskStat>& stats);

// The name a task row shows: its name, else "Task " and the id.
QString task_display_name(const TaskFigure& figure);

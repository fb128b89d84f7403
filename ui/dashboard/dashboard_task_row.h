#pragma once

#include "ui/dashboard/dashboard_figures.h"

#include <QFrame>

class QLabel;
class QProgressBar;

// One row of the dashboard's task list: rank badge, name, share of the day
// and duration.
class DashboardTaskRow final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardTaskRow)

public:
    // `rank` counts from 0; the bar is ranged by `today_seconds` (0..1 when 0).
    DashboardTaskRow(int rank, const TaskFigure& figure, qint64 today_seconds,
                     QWidget* parent = nullptr);

    QLabel* rank_badge = nullptr; // "#1", "#2", ...
    QLabel* name_label = nullptr;
    QProgressBar* bar = nullptr;  // empty when the duration lies outside the range
    QLabel* time_label = nullptr; // "45m", "3h 7m"
};

#pragma once

#include <functional>
#include <QWidget>

class OdooAPI;
class OfflineDatabase;
class QFrame;
class QLabel;
class QVBoxLayout;

// Page 1 of the main window: today's worked time, the number of tasks worked
// on today and the five tasks with the most time today. Figures come from the
// server while the client is online, from the local store otherwise; the page
// is refilled only by load_dashboard_data.
class DashboardView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardView)

public:
    // `today_seconds` reads the window's total of today (whole seconds).
    DashboardView(OdooAPI& api, OfflineDatabase& db, std::function<qint64()> today_seconds,
                  QWidget* parent = nullptr);

    // Refills both cards and the task list; failures are printed, never thrown.
    void load_dashboard_data();

    QFrame* dash_today_card = nullptr;       // teal card, object name dash_today
    QLabel* dash_today_val = nullptr;        // today's total on the teal card
    QLabel* dash_tasks_count = nullptr;      // number of tasks on the white card
    QVBoxLayout* top_tasks_layout = nullptr; // task rows or the empty state

private:
    QWidget* create_dashboard_view();
    void refill();
    void clear_task_list();
    void show_empty_state();

    OdooAPI& api_;
    OfflineDatabase& db_;
    std::function<qint64()> today_seconds_;
};

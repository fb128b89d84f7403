#pragma once

#include "core/agent_config.h"

#include <functional>
#include <QDialog>
#include <QTime>

class QLabel;
class QPushButton;
class QTimer;

// "Are you still working?": the modal question after an idle stop. Accepted
// means "START WORKING AGAIN", rejected (also Escape or closing) "I'M ON BREAK",
// and count_as_work "Count the {n} min as work" (offered only where the idle
// time was taken off the entry and may be counted after all; never where the
// server could not take it off). Its counter
// shows the whole time since the last input, one second a tick; the line
// under it says what happened to the idle stretch.
class IdleDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IdleDialog)

public:
    // The result code of "Count the {n} min as work".
    static constexpr int count_as_work = 2;

    explicit IdleDialog(int idle_seconds, QWidget* parent = nullptr,
                        agent_config::IdleTimePolicy policy = agent_config::IdleTimePolicy::Keep,
                        QTime idle_since = QTime(), bool away_time_removable = true);

    // "You were idle for: {m}m {s}s".
    static QString idle_text(int seconds);
    // What the stop did with the idle stretch of `idle_seconds` since
    // `idle_since`: "The 5 min since 14:02 were counted as work." (Keep),
    // that they were not (Ask, Discard), or, where the server keeps no
    // recorded end (`away_time_removable` false), that they could not be
    // taken off.
    static QString outcome_text(agent_config::IdleTimePolicy policy, int idle_seconds,
                                QTime idle_since, bool away_time_removable = true);

    int shown_seconds() const { return idle_seconds_; }
    QLabel* counter_label() const { return counter_label_; }
    QLabel* title_label() const { return title_label_; }
    QPushButton* break_button() const { return break_btn_; }
    QPushButton* resume_button() const { return resume_btn_; }
    QLabel* outcome_label() const { return outcome_label_; }
    // Null unless the policy offers it (Ask, where the away time was removed).
    QPushButton* count_button() const { return count_btn_; }

    // Test hook: while set, every dialog is handed to the responder right
    // after it is shown (already modal, its event loop running); the responder
    // answers it, e.g. by clicking a button.
    using Responder = std::function<void(IdleDialog& dialog)>;
    static void set_test_responder(Responder responder);

    static constexpr int dialog_width = 550;
    static constexpr int min_height = 320;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    // Grows the dialog to show its whole question, up to the screen's height.
    void fit_height();

    int idle_seconds_;
    QLabel* title_label_ = nullptr;
    QLabel* counter_label_ = nullptr;
    QLabel* outcome_label_ = nullptr;
    QPushButton* count_btn_ = nullptr;
    QPushButton* break_btn_ = nullptr;
    QPushButton* resume_btn_ = nullptr;
    QTimer* timer_ = nullptr;
};

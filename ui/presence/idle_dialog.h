#pragma once

#include <functional>
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// "Are you still working?": the modal question after an idle stop. Accepted
// means "START WORKING AGAIN", rejected (also Escape or closing) "I'M ON BREAK".
// Its counter shows the whole time since the last input, one second a tick.
class IdleDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IdleDialog)

public:
    explicit IdleDialog(int idle_seconds, QWidget* parent = nullptr);

    // "You were idle for: {m}m {s}s".
    static QString idle_text(int seconds);

    int shown_seconds() const { return idle_seconds_; }
    QLabel* counter_label() const { return counter_label_; }
    QLabel* title_label() const { return title_label_; }
    QPushButton* break_button() const { return break_btn_; }
    QPushButton* resume_button() const { return resume_btn_; }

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
    QPushButton* break_btn_ = nullptr;
    QPushButton* resume_btn_ = nullptr;
    QTimer* timer_ = nullptr;
};

#pragma once

#include <optional>
#include <QFrame>
#include <QJsonObject>

class QPushButton;

// One task card of the timer page. A press anywhere outside its play button
// selects the task; the play button starts tracking it. Its look comes from
// style_sheet(), set on the widget that holds the cards.
class TaskItem final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskItem)

public:
    explicit TaskItem(const QJsonObject& task, QWidget* parent = nullptr);

    // The rules of every card's look, by object name, for the cards' container.
    static const QString& style_sheet();

    // The task record the card was made from.
    const QJsonObject& task() const { return task_; }
    QPushButton* play_button() const { return play_btn_; }

    // The name shown for a task record ("Untitled Task" without one).
    static QString display_name(const QJsonObject& task);
    // The project name when project_id is a pair (a list of two or more).
    static std::optional<QString> project_name(const QJsonObject& task);

signals:
    void start_clicked(const QJsonObject& task);
    void select_clicked(const QJsonObject& task);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QJsonObject task_;
    QPushButton* play_btn_ = nullptr;
};

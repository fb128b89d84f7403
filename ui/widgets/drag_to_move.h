#pragma once

#include <optional>
#include <QObject>
#include <QPoint>

class QWidget;

// Moves a frameless window while its surface is dragged with the left
// button: each move shifts the window by the cursor's movement since the
// last event. Presses taken by child controls (buttons, fields) never reach
// it. Owned by, and filtering, the window it moves.
class DragToMove final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DragToMove)

public:
    explicit DragToMove(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::optional<QPoint> last_cursor_; // set while the left button is held
};

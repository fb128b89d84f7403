#pragma once

#include <deque>
#include <functional>
#include <QObject>

class QTimer;

// Shows a window's boxes one at a time, so they never nest: a box asked for
// while another modal window is open waits until that one has closed, and
// the waiting ones follow in the order they were asked for.
class BoxQueue final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoxQueue)

public:
    // Opens one box and returns once it has closed (typically an exec()).
    using Box = std::function<void()>;

    explicit BoxQueue(QObject* parent = nullptr);

    // Runs `box` now when nothing modal is open and nothing waits, otherwise
    // after everything before it.
    void show(Box box);
    // Forgets the boxes still waiting (quitting: nobody is there to answer).
    void clear();
    // Boxes waiting to be shown.
    int waiting() const { return static_cast<int>(waiting_.size()); }

private:
    void run_waiting();

    std::deque<Box> waiting_;
    bool running_ = false;
    QTimer* retry_ = nullptr; // looks again while another modal window is open
};

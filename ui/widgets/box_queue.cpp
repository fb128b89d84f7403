#include "ui/widgets/box_queue.h"

#include <QApplication>
#include <QTimer>
#include <utility>

namespace {

// How often a waiting box looks whether the modal window above it has gone.
constexpr int retry_ms = 100;

} // namespace

BoxQueue::BoxQueue(QObject* parent) : QObject(parent)
{
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(retry_ms);
    connect(retry_, &QTimer::timeout, this, &BoxQueue::run_waiting);
}

void BoxQueue::show(Box box)
{
    waiting_.push_back(std::move(box));
    run_waiting();
}

void BoxQueue::clear()
{
    waiting_.clear();
    retry_->stop();
}

void BoxQueue::run_waiting()
{
    while (!waiting_.empty()) {
        // A box of this queue, or any other modal window (a question, the
        // settings), is open: this one would open above it and nest.
        if (running_ || QApplication::activeModalWidget() != nullptr) {
            retry_->start();
            return;
        }
        Box box = std::move(waiting_.front());
        waiting_.pop_front();
        running_ = true;
        try {
            box();
        } catch (...) {
            running_ = false;
            throw;
        }
        running_ = false;
    }
}

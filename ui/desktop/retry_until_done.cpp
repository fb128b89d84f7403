#include "ui/desktop/retry_until_done.h"

#include <utility>

RetryUntilDone::RetryUntilDone(Attempt attempt, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), attempt_(std::move(attempt))
{
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, [this] {
        QString ignored;
        try_once(&ignored);
    });
}

bool RetryUntilDone::start(QString* error)
{
    if (try_once(error)) {
        return true;
    }
    timer_.start();
    return false;
}

bool RetryUntilDone::try_once(QString* error)
{
    if (done_) {
        return true;
    }
    ++attempts_;
    if (!attempt_(error)) {
        return false;
    }
    done_ = true;
    timer_.stop();
    emit succeeded();
    return true;
}

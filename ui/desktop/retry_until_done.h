#pragma once

#include <chrono>
#include <functional>
#include <QObject>
#include <QString>
#include <QTimer>

// Repeats an attempt that can fail for a while after logon (a service not
// ready yet) every `interval` until it succeeds, on the owner's thread.
class RetryUntilDone final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RetryUntilDone)

public:
    // One attempt: true on success, else false with `error` set.
    using Attempt = std::function<bool(QString* error)>;

    RetryUntilDone(Attempt attempt, std::chrono::milliseconds interval, QObject* parent);

    // Makes the first attempt now. On failure returns false with `error` set
    // and goes on trying every interval, silently, until one succeeds.
    bool start(QString* error);

    bool done() const { return done_; }
    int attempts() const { return attempts_; }

signals:
    void succeeded();

private:
    bool try_once(QString* error);

    Attempt attempt_;
    QTimer timer_;
    bool done_ = false;
    int attempts_ = 0;
};

#pragma once

#include "tests/ui/window/window_fixture.h"

#include <functional>
#include <QString>
#include <QTemporaryFile>

// Runs the event loop until `done` holds, at most `timeout_ms`; false if it
// never did. A bound for a slow machine, not a claim about speed.
bool wait_until(const std::function<bool()>& done, int timeout_ms = 10000);

// Collects what this process writes to standard output while it lives.
class StdoutCapture final {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Everything written so far (the capture goes on).
    QString text();

private:
    QTemporaryFile file_;
    int saved_fd_ = -1;
};

// The real window, offline or against the fake server, with one task selected
// for tracking and the background timers of presence stopped, so the tests
// call the checks themselves.
class PresenceFixture : public WindowFixture {
protected:
    TimeTrackingMainWindow& offline_window();
    TimeTrackingMainWindow& online_window();
    // Starts a session for the selected task.
    void start_session();
    void stop_presence_timers();

    QJsonObject tracked_task;
};

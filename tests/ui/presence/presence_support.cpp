#include "presence_support.h"

#include "store/sync/sync_worker.h"

#include <cstdio>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <unistd.h>

bool wait_until(const std::function<bool()>& done, int timeout_ms)
{
    for (int waited = 0; waited < timeout_ms; waited += 20) {
        if (done()) {
            return true;
        }
        QTest::qWait(20);
    }
    return done();
}

StdoutCapture::StdoutCapture()
{
    if (!file_.open()) {
        return;
    }
    std::fflush(stdout);
    saved_fd_ = ::dup(STDOUT_FILENO);
    ::dup2(file_.handle(), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    if (saved_fd_ >= 0) {
        std::fflush(stdout);
        ::dup2(saved_fd_, STDOUT_FILENO);
        ::close(saved_fd_);
    }
}

QString StdoutCapture::text()
{
    std::fflush(stdout);
    QFile reader(file_.fileName());
    if (!reader.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(reader.readAll());
}

TimeTrackingMainWindow& PresenceFixture::offline_window()
{
    tracked_task = task(11, QStringLiteral("Landing page"), 3, QStringLiteral("Website"));
    auto& window = make_window(offline_client(7));
    window.select_task(tracked_task);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    stop_presence_timers();
    return window;
}

TimeTrackingMainWindow& PresenceFixture::online_window()
{
    const qint64 project = server().add_project(QStringLiteral("Website"));
    const qint64 task_id = server().add_task(QStringLiteral("Landing page"), project, {uid()});
    tracked_task =
        task(task_id, QStringLiteral("Landing page"), project, QStringLiteral("Website"));
    auto& window = make_window(signed_in_client());
    window.select_task(tracked_task);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    stop_presence_timers();
    return window;
}

void PresenceFixture::start_session()
{
    window().start_tracking();
}

void PresenceFixture::stop_presence_timers()
{
    window().stop_presence_timers();
}

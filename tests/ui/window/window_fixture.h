#pragma once

#include "core/clock.h"
#include "server/odoo_api.h"
#include "tests/support/manual_clock.h"
#include "tests/ui/tracking/stored_entries.h"
#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/window/time_tracking_main_window.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Builds the real main window against a store in a temporary folder and,
// when a test asks for it, the in-process fake Odoo server. The clock stands
// still (agent_clock::ManualClock) at 2026-12-20 09:00:00 local time in UTC,
// the OS probes report an active user, the location service refuses
// connections, and message boxes are answered by answer_boxes().
class WindowFixture : public ::testing::Test {
public:
    // A task record as the server sends it; `project` empty for none.
    static QJsonObject task(qint64 id, const QString& name, qint64 project_id = 0,
                            const QString& project = QString());

protected:
    void SetUp() override;
    void TearDown() override;

    // The fake server, started on first use, with the user demo/demo (uid()).
    FakeOdooServer& server();
    // The demo user's id (starts the server).
    qint64 uid()
    {
        server();
        return uid_;
    }
    // A client signed in to the fake server: online, uid set.
    std::unique_ptr<OdooAPI> signed_in_client();
    // A client whose server refuses connections: offline, with `uid` set.
    std::unique_ptr<OdooAPI> offline_client(qint64 uid = 7);

    // Builds the window with `client` and a fresh store; stays owned here.
    TimeTrackingMainWindow& make_window(std::unique_ptr<OdooAPI> client);
    // The same with the store at `path`.
    TimeTrackingMainWindow& make_window(std::unique_ptr<OdooAPI> client, const QString& path);
    TimeTrackingMainWindow& window() { return *window_; }
    // A widget of the window as a user or a screen reader finds it: by its
    // object name, or (a control) by its accessible name; null when there is none.
    template <typename T> T* named(const QString& object_name)
    {
        return window_->findChild<T*>(object_name);
    }
    QWidget* control(const QString& accessible_name);
    // Destroys the window (its threads stop first).
    void destroy_window();

    // Counts `seconds` more active seconds of the running session, as the idle
    // check does for each second it finds active.
    static void count_active_seconds(TimeTrackingMainWindow& window, qint64 seconds);

    // Runs the event loop until the screenshot ticks of `window` have ended
    // (grabbed and encoded off the UI thread, then queued); a failure after
    // 30 s, a bound for a slow machine.
    static void finish_ticks(TimeTrackingMainWindow& window);

    // Answers every message box: Yes/OK when `yes`, No/close otherwise, and
    // records "title|text" of each in boxes_seen.
    void answer_boxes(bool yes);

    // Rows of the store file, in insertion order.
    QList<StoredEntry> stored_entries() const;
    int stored_screenshot_count() const;
    // Writes a task list into the store's task cache of `user`.
    void cache_tasks(const QJsonArray& tasks, qint64 user);

    // Time-zone of the process for local-time tests; restored at TearDown.
    static void set_time_zone(const QByteArray& tz);

    QString store_path() const;

    QTemporaryDir temp;
    std::optional<agent_clock::ManualClock> clock;
    QStringList boxes_seen;

private:
    std::unique_ptr<FakeOdooServer> server_;
    std::unique_ptr<TimeTrackingMainWindow> window_;
    qint64 uid_ = 0;
};

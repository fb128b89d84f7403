// The screenshot tick of the real window with a real grab: every rule of the
// metadata, queue first, and the upload at once, which the tick hands to the
// sync worker, with its guard against the worker's own passes.
#include "presence_support.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/support/fake_desktop.h"
#include "ui/presence/activity_monitor.h"
#include "xtest_input.h"

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace {

class ScreenshotTickTest : public PresenceFixture {
protected:
    // Rows as the tick left them: the sync worker is stopped.
    TimeTrackingMainWindow& quiet_offline_window()
    {
        auto& window = offline_window();
        stop_sync_worker();
        return window;
    }
    TimeTrackingMainWindow& quiet_online_window()
    {
        auto& window = online_window();
        stop_sync_worker();
        window.api().is_online = true;
        return window;
    }
    void stop_sync_worker()
    {
        window().sync_worker().stop();
        window().sync_worker().wait();
    }

    QList<QueuedScreenshot> rows() { return window().db().get_recent_screenshots(100); }

    // The tick hands its upload to the sync worker, stopped here: the hand-over
    // arrives with the event loop's next turn, and this sends what it holds,
    // as the worker's loop would. The number the server took.
    int send_fresh()
    {
        finish_ticks(window());
        QCoreApplication::processEvents();
        return window().sync_worker().send_fresh_screenshots();
    }

    static QJsonObject meta_of(const QueuedScreenshot& row)
    {
        return QJsonDocument::fromJson(row.meta_data.value_or(QString()).toUtf8()).object();
    }

    // Holds a key until the activity monitor has counted it, then releases it.
    void type_something()
    {
        XTestInput input;
        ASSERT_TRUE(input.ok());
        input.press_shift(true);
        QTest::qWait(300);
        input.press_shift(false);
        QTest::qWait(100);
    }

    int keyboard_samples_left()
    {
        return window()
            .activity_monitor()
            ->get_and_reset()
            .value(QStringLiteral("keyboard"))
            .toInt();
    }

    StdoutCapture out;
};

const QJsonObject zero_activity{{QStringLiteral("keyboard"), 0}, {QStringLiteral("mouse"), 0}};

} // namespace

TEST_F(ScreenshotTickTest, DoesNothingWhenOffOrWithoutSession)
{
    auto& window = quiet_offline_window();
    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_TRUE(rows().isEmpty()) << "no session";

    start_session();
    window._apply_background_config(QJsonObject{{QStringLiteral("screenshots"), false}});
    count_active_seconds(window, 30);
    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_TRUE(rows().isEmpty()) << "screenshots off";
    EXPECT_EQ(window.last_screenshot_active_seconds(), 0) << "an off tick returns at once";
}

TEST_F(ScreenshotTickTest, QueuesTheGrabWithItsMetadata)
{
    auto& window = quiet_offline_window();
    start_session();
    window.capture_screenshot();
    finish_ticks(window);

    const QList<QueuedScreenshot> queued = rows();
    ASSERT_EQ(queued.size(), 1);
    const QueuedScreenshot& row = queued.first();
    EXPECT_EQ(row.local_entry_id, window.local_entry_id());
    EXPECT_EQ(row.user_id, std::optional<qint64>(7));
    EXPECT_FALSE(row.synced) << "offline: queued, no upload";
    EXPECT_EQ(QImage::fromData(row.image_data, "JPEG").size(), QSize(1920, 1080));

    const QJsonObject meta = meta_of(row);
    EXPECT_EQ(meta.value(QStringLiteral("resolution")).toString(), QStringLiteral("1920x1080"));
    EXPECT_EQ(meta.value(QStringLiteral("active_window")).toObject(),
              (QJsonObject{{QStringLiteral("title"), QStringLiteral("Editor")},
                           {QStringLiteral("app"), QStringLiteral("editor")}}));
    EXPECT_EQ(meta.value(QStringLiteral("active_application")).toString(),
              QStringLiteral("editor"));
    EXPECT_EQ(meta.value(QStringLiteral("open_windows")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("Editor")},
                                      {QStringLiteral("app"), QStringLiteral("editor")}}}));
    EXPECT_EQ(meta.value(QStringLiteral("timestamp")).toString(),
              QStringLiteral("2026-12-20T09:00:00"));
    EXPECT_EQ(meta.value(QStringLiteral("captured_at")).toString(),
              QStringLiteral("2026-12-20T09:00:00"));
    EXPECT_EQ(meta.value(QStringLiteral("activity")).toObject(), zero_activity)
        << "a first tick has no 15 active seconds behind it";
    EXPECT_TRUE(meta.value(QStringLiteral("location")).isString())
        << "location is on in the default configuration";
}

struct IntervalCase {
    const char* name;
    qint64 last;      // active_seconds at the previous tick (none when 0)
    bool new_session; // the session stopped after that tick and another one started
    qint64 active;    // active_seconds at the tick, counted in the session ticking
    bool zeroed;
    qint64 delta; // printed in the idle line
};

void PrintTo(const IntervalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActivityInterval : public ScreenshotTickTest,
                         public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ActivityInterval, IdleIntervalForcesZeroButResetsTheCounters)
{
    const IntervalCase c = GetParam();
    auto& window = quiet_offline_window();
    start_session();
    if (c.last > 0) {
        count_active_seconds(window, c.last);
        window.capture_screenshot();
        finish_ticks(window);
        ASSERT_EQ(window.last_screenshot_active_seconds(), c.last);
    }
    if (c.new_session) {
        window.stop_tracking(false);
        start_session();
        EXPECT_EQ(window.last_screenshot_active_seconds(), 0) << "a start begins a new interval";
    }
    count_active_seconds(window, c.active - window.active_seconds());
    ASSERT_EQ(window.active_seconds(), c.active);
    window.activity_monitor()->get_and_reset();
    const qsizetype printed_before = out.text().size();
    type_something();
    window.capture_screenshot();
    finish_ticks(window);

    EXPECT_EQ(window.last_screenshot_active_seconds(), c.active);
    const QList<QueuedScreenshot> queued = rows();
    ASSERT_EQ(queued.size(), c.last > 0 ? 2 : 1);
    const auto newest = std::max_element(
        queued.begin(), queued.end(),
        [](const QueuedScreenshot& a, const QueuedScreenshot& b) { return a.id < b.id; });
    const QJsonObject activity = meta_of(*newest).value(QStringLiteral("activity")).toObject();
    const QString printed = out.text().mid(printed_before);
    const QString line =
        QStringLiteral("Forcing 0 activity metadata due to detected idle (%1s active)\n")
            .arg(c.delta);
    if (c.zeroed) {
        EXPECT_EQ(activity, zero_activity);
        EXPECT_TRUE(printed.contains(line)) << printed.toStdString();
    } else {
        EXPECT_GT(activity.value(QStringLiteral("keyboard")).toInt(), 0);
        EXPECT_EQ(activity.value(QStringLiteral("mouse")).toInt(), 0);
        EXPECT_FALSE(printed.contains(QStringLiteral("Forcing 0 activity")))
            << printed.toStdString();
    }
    EXPECT_EQ(keyboard_samples_left(), 0) << "the tick read and reset the counters";
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, ActivityInterval,
    ::testing::Values(IntervalCase{"fourteen_active_seconds", 10, false, 24, true, 14},
                      IntervalCase{"fifteen_active_seconds", 10, false, 25, false, 15},
                      IntervalCase{"next_session_counts_from_zero", 40, true, 5, true, 5},
                      IntervalCase{"busy_interval", 0, false, 280, false, 280}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenshotTickTest, ActivityOffLeavesItOutAndTheCountersGrowing)
{
    auto& window = quiet_offline_window();
    window._apply_background_config(QJsonObject{{QStringLiteral("activity"), false}});
    start_session();
    count_active_seconds(window, 100);
    window.activity_monitor()->get_and_reset();
    type_something();
    window.capture_screenshot();
    finish_ticks(window);

    ASSERT_EQ(rows().size(), 1);
    EXPECT_FALSE(meta_of(rows().first()).contains(QStringLiteral("activity")));
    EXPECT_GT(keyboard_samples_left(), 0) << "nobody read the counters";
}

struct LocationCase {
    const char* name;
    QJsonValue setting; // as the server sends it
    bool present;
};

void PrintTo(const LocationCase& c, std::ostream* os)
{
    *os << c.name;
}

class LocationSwitch : public ScreenshotTickTest,
                       public ::testing::WithParamInterface<LocationCase> {};

TEST_P(LocationSwitch, LocationOnlyWhenSwitchedOn)
{
    auto& window = quiet_offline_window();
    window._apply_background_config(QJsonObject{{QStringLiteral("location"), GetParam().setting}});
    start_session();
    window.capture_screenshot();
    finish_ticks(window);
    ASSERT_EQ(rows().size(), 1);
    const QJsonObject meta = meta_of(rows().first());
    if (GetParam().present) {
        // The fixture's location service refuses connections.
        EXPECT_EQ(meta.value(QStringLiteral("location")).toString(),
                  QStringLiteral("Unknown Location"));
    } else {
        EXPECT_FALSE(meta.contains(QStringLiteral("location")));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, LocationSwitch,
                         ::testing::Values(LocationCase{"on", true, true},
                                           LocationCase{"off", false, false},
                                           LocationCase{"null", QJsonValue::Null, false},
                                           LocationCase{"zero", 0, false},
                                           LocationCase{"one", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenshotTickTest, OnlineWithServerEntryUploadsAndMarksSyncedWithoutServerId)
{
    auto& window = quiet_online_window();
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());
    window.capture_screenshot();
    finish_ticks(window);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_FALSE(rows().first().synced) << "the tick itself sends nothing";
    EXPECT_EQ(send_fresh(), 1);

    const QList<QueuedScreenshot> queued = rows();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued.first().synced);
    EXPECT_FALSE(queued.first().server_entry_id.has_value());
    const QList<FakeScreenshot> uploaded = server().screenshots();
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.first().entry_id, *window.entry_id());
    EXPECT_EQ(QByteArray::fromBase64(uploaded.first().image.toLatin1()), queued.first().image_data);
    EXPECT_EQ(uploaded.first().metadata, meta_of(queued.first()));
}

// Window titles of any length and any number of windows: the record that is
// stored and the one that is uploaded are the same, capped one.
TEST_F(ScreenshotTickTest, HugeWindowTitlesAreCappedInTheStoredAndUploadedRecord)
{
    const std::string megabyte(1 << 20, 'T');
    constexpr int window_count = 3000;
    FakeDesktopProbes& probes = fake_desktop();
    probes.active_window = [megabyte] { return WindowDescription{megabyte, "editor"}; };
    probes.open_windows = [megabyte] {
        std::vector<WindowDescription> windows{{megabyte, megabyte}};
        for (int i = 1; i < window_count; ++i) {
            windows.push_back({"Terminal " + std::to_string(i), "terminal"});
        }
        return std::optional(windows);
    };
    auto& window = quiet_online_window();
    start_session();
    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_EQ(send_fresh(), 1);

    const QList<QueuedScreenshot> queued = rows();
    ASSERT_EQ(queued.size(), 1);
    ASSERT_TRUE(queued.first().meta_data.has_value());
    EXPECT_LE(queued.first().meta_data->toUtf8().size(), 64 * 1024);
    const QJsonObject meta = meta_of(queued.first());
    const QJsonArray listed = meta.value(QStringLiteral("open_windows")).toArray();
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& text :
         {meta.value(QStringLiteral("active_window"))
              .toObject()
              .value(QStringLiteral("title"))
              .toString(),
          listed.first().toObject().value(QStringLiteral("title")).toString(),
          listed.first().toObject().value(QStringLiteral("app")).toString()}) {
        EXPECT_LE(text.toUtf8().size(), 1024);
        EXPECT_TRUE(text.startsWith(QStringLiteral("TTTT")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\u2026")));
    }
    EXPECT_EQ(listed.last().toObject().value(QStringLiteral("title")).toString(),
              QStringLiteral("Terminal %1").arg(listed.size() - 1))
        << "the first windows are kept, in order";
    const int left_out = meta.value(QStringLiteral("open_windows_truncated")).toInt();
    EXPECT_GT(left_out, 0);
    EXPECT_EQ(listed.size() + left_out, window_count);

    const QList<FakeScreenshot> uploaded = server().screenshots();
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.first().metadata, meta);
}

struct FailedUploadCase {
    const char* name;
    FakeFault fault;
};

void PrintTo(const FailedUploadCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedUpload : public ScreenshotTickTest,
                     public ::testing::WithParamInterface<FailedUploadCase> {};

TEST_P(FailedUpload, RowStaysQueuedForTheSyncWorker)
{
    auto& window = quiet_online_window();
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());
    server().inject(QStringLiteral("/api/time-tracking/screenshot"), GetParam().fault);
    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_EQ(send_fresh(), 0);

    ASSERT_EQ(rows().size(), 1);
    EXPECT_FALSE(rows().first().synced);
    EXPECT_EQ(server().requests_to(QStringLiteral("/api/time-tracking/screenshot")).size(), 1);
    // Claimed only for the upload: the sync worker may take it now.
    EXPECT_TRUE(window.db().try_claim_upload(rows().first().id));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedUpload,
    ::testing::Values(
        FailedUploadCase{"success_false",
                         FakeFault::raw(R"({"jsonrpc":"2.0","id":null,"result":{"success":false,)"
                                        R"("error":"Entry not found"}})")},
        FailedUploadCase{"server_error_page", FakeFault::http_status(502)},
        FailedUploadCase{"rpc_error", FakeFault::odoo_error()}),
    [](const auto& info) { return std::string(info.param.name); });

// A grab the store cannot take (a full disk) still reaches the server.
TEST_F(ScreenshotTickTest, OnlineGrabThatCannotBeQueuedIsStillUploaded)
{
    auto& window = quiet_online_window();
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(store_path().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000); // the window's threads write too
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER full_disk BEFORE INSERT ON queued_screenshots "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_EQ(send_fresh(), 1);

    EXPECT_TRUE(rows().isEmpty());
    ASSERT_EQ(server().screenshots().size(), 1);
    EXPECT_EQ(server().screenshots().first().entry_id, *window.entry_id());
}

TEST_F(ScreenshotTickTest, OfflineSessionNeverUploads)
{
    auto& window = quiet_online_window();
    window.api().is_online = false;
    start_session();
    EXPECT_FALSE(window.entry_id().has_value());
    window.api().is_online = true; // the server is back, but the session has no entry
    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_EQ(send_fresh(), 0);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_FALSE(rows().first().synced);
    EXPECT_TRUE(server().requests_to(QStringLiteral("/api/time-tracking/screenshot")).isEmpty());
}

TEST_F(ScreenshotTickTest, AdoptedSessionQueuesWithoutLocalIdAndStillUploads)
{
    auto& window = quiet_online_window();
    FakeEntry running;
    running.user_id = uid();
    running.start_time = QStringLiteral("2026-12-20 08:00:00");
    const qint64 server_entry = server().add_entry(running);
    window._apply_active_session(QJsonObject{{QStringLiteral("entry_id"), server_entry},
                                             {QStringLiteral("start_time"), running.start_time}});
    ASSERT_TRUE(window.is_tracking());
    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_EQ(send_fresh(), 1);

    ASSERT_EQ(rows().size(), 1);
    EXPECT_FALSE(rows().first().local_entry_id.has_value());
    EXPECT_TRUE(rows().first().synced);
    ASSERT_EQ(server().screenshots().size(), 1);
    EXPECT_EQ(server().screenshots().first().entry_id, server_entry);
}

TEST_F(ScreenshotTickTest, SyncPassDuringTheFreshUploadNeverSendsItTwice)
{
    auto& window = quiet_online_window();
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());
    // The fresh upload is held up on the server while a sync pass runs.
    server().inject(QStringLiteral("/api/time-tracking/screenshot"), FakeFault::delay(800));
    int synced_by_worker = -1;
    std::thread sync_pass([&] {
        const auto upload_arrived = [&] {
            return !server().requests_to(QStringLiteral("/api/time-tracking/screenshot")).isEmpty();
        };
        for (int i = 0; i < 1000 && !upload_arrived(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        synced_by_worker = window.sync_worker().sync_screenshots();
    });
    window.capture_screenshot();
    finish_ticks(window);
    send_fresh();
    sync_pass.join();

    EXPECT_EQ(synced_by_worker, 0);
    EXPECT_EQ(server().screenshots().size(), 1);
    EXPECT_EQ(server().requests_to(QStringLiteral("/api/time-tracking/screenshot")).size(), 1);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows().first().synced);
    // And a pass after it finds nothing left to send.
    EXPECT_EQ(window.sync_worker().sync_screenshots(), 0);
    EXPECT_EQ(server().screenshots().size(), 1);
}

// The worker sleeps between passes for far longer than any test: only the
// hand-over's wake-up can send the fresh screenshot.
TEST_F(ScreenshotTickTest, RunningWorkerSendsTheFreshScreenshotAtOnce)
{
    SyncWorker::set_pause(std::chrono::hours(1));
    struct RestorePause {
        ~RestorePause() { SyncWorker::set_pause(SyncWorker::default_pause); }
    } restore;
    auto& window = online_window();
    ASSERT_TRUE(window.sync_worker().wait_first_pass(std::chrono::seconds(10)));
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());
    window.capture_screenshot();
    finish_ticks(window);

    EXPECT_TRUE(wait_until([&] { return server().screenshots().size() == 1; }));
    EXPECT_TRUE(wait_until([&] { return !rows().isEmpty() && rows().first().synced; }));
    EXPECT_EQ(server().requests_to(QStringLiteral("/api/time-tracking/screenshot")).size(), 1);
}

// Each upload takes 20 s of the server's clock. At a task switch the stop and
// the next start reach the server at the switch moment and the final
// screenshot follows them, so no time moves from one task to the other.
TEST_F(ScreenshotTickTest, SlowUploadAtATaskSwitchMovesNoTimeBetweenTasks)
{
    auto& window = quiet_online_window();
    start_session();
    const std::optional<qint64> first_entry = window.entry_id();
    ASSERT_TRUE(first_entry.has_value());
    const qint64 other_task = server().add_task(QStringLiteral("Checkout"), 0, {uid()});
    FakeOdooServer::Listener listener;
    listener.screenshot_saved = [this](const FakeScreenshot&) { clock->advance_secs(20); };
    server().set_listener(listener);

    clock->advance_secs(600); // ten minutes on the first task
    const QString switched_at =
        clock->value().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    window.select_task(task(other_task, QStringLiteral("Checkout")));
    window.start_tracking();
    const std::optional<qint64> second_entry = window.entry_id();
    ASSERT_TRUE(second_entry.has_value());
    EXPECT_EQ(send_fresh(), 1) << "the final screenshot still goes";

    std::optional<FakeEntry> first;
    std::optional<FakeEntry> second;
    for (const FakeEntry& entry : server().entries()) {
        if (entry.id == *first_entry) {
            first = entry;
        } else if (entry.id == *second_entry) {
            second = entry;
        }
    }
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->end_time, switched_at);
    EXPECT_EQ(second->start_time, switched_at);
    EXPECT_EQ(second->task_id, other_task);
    ASSERT_EQ(server().screenshots().size(), 1);
    EXPECT_EQ(server().screenshots().first().entry_id, *first_entry);
}

// The screenshot tick with a grab that the test holds: the grab runs off the
// UI thread, whose event loop goes on meanwhile; a tick while one is held
// takes nothing; the picture that comes after a task switch belongs to the
// session of its tick; quitting does not wait for the held grab.
#include "presence_support.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/support/fake_desktop.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <thread>

namespace {

// A desktop grab that stays inside until the test opens it; after a bound it
// gives up, so that a UI thread that waits on it comes back and the test
// fails instead of hanging.
class HeldGrab final {
public:
    QImage grab()
    {
        std::unique_lock lock(mutex_);
        ++grabs_;
        grabbed_on_ = std::this_thread::get_id();
        inside_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
        inside_ = false;
        changed_.notify_all();
        QImage image(1920, 1080, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }

    // Waits (blocking, at most 10 s) until a grab is inside.
    bool wait_inside()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return inside_; });
    }
    // Lets the grab return and waits (at most 30 s) until it has.
    bool open()
    {
        std::unique_lock lock(mutex_);
        open_ = true;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return !inside_; });
    }
    bool inside()
    {
        const std::lock_guard lock(mutex_);
        return inside_;
    }
    int grabs()
    {
        const std::lock_guard lock(mutex_);
        return grabs_;
    }
    std::thread::id grabbed_on()
    {
        const std::lock_guard lock(mutex_);
        return grabbed_on_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool inside_ = false;
    bool open_ = false;
    int grabs_ = 0;
    std::thread::id grabbed_on_;
};

class CaptureThreadTest : public PresenceFixture {
protected:
    void SetUp() override
    {
        PresenceFixture::SetUp();
        fake_desktop().grab_screen = [held = held] { return held->grab(); };
    }
    void TearDown() override
    {
        held->open(); // a capture thread left behind ends too
        PresenceFixture::TearDown();
    }

    TimeTrackingMainWindow& quiet_online_window()
    {
        auto& window = online_window();
        window.sync_worker().stop();
        window.sync_worker().wait();
        window.api().is_online = true;
        return window;
    }
    QList<QueuedScreenshot> rows() { return window().db().get_recent_screenshots(100); }

    const std::shared_ptr<HeldGrab> held = std::make_shared<HeldGrab>();
};

} // namespace

TEST_F(CaptureThreadTest, EventLoopTurnsWhileTheGrabIsHeldAndATickMeanwhileTakesNothing)
{
    auto& window = quiet_online_window();
    start_session();
    window.capture_screenshot();
    ASSERT_TRUE(held->wait_inside());
    EXPECT_NE(held->grabbed_on(), std::this_thread::get_id()) << "grabbed off the UI thread";

    int turns = 0;
    for (int i = 0; i < 3; ++i) {
        QTimer::singleShot(0, &window, [&turns] { ++turns; });
    }
    EXPECT_TRUE(wait_until([&] { return turns == 3; }));
    EXPECT_TRUE(held->inside()) << "the event loop turned while the grab was held";
    EXPECT_TRUE(rows().isEmpty());

    // A tick while the capture runs: no second grab, and its interval goes
    // with the next tick.
    count_active_seconds(window, 40);
    window.capture_screenshot();
    EXPECT_EQ(window.last_screenshot_active_seconds(), 0);

    ASSERT_TRUE(held->open());
    finish_ticks(window);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(QImage::fromData(rows().first().image_data, "JPEG").size(), QSize(1920, 1080));
    EXPECT_EQ(held->grabs(), 1);
}

TEST_F(CaptureThreadTest, PictureAfterATaskSwitchBelongsToTheSessionOfItsTick)
{
    auto& window = quiet_online_window();
    start_session();
    const std::optional<QString> first_local = window.local_entry_id();
    const std::optional<qint64> first_entry = window.entry_id();
    ASSERT_TRUE(first_entry.has_value());
    window.capture_screenshot();
    ASSERT_TRUE(held->wait_inside());

    const qint64 other_task = server().add_task(QStringLiteral("Checkout"), 0, {uid()});
    window.select_task(task(other_task, QStringLiteral("Checkout")));
    window.start_tracking(); // the stop's final tick finds the capture running
    EXPECT_TRUE(held->inside()) << "the switch did not wait for the capture";
    ASSERT_TRUE(window.entry_id().has_value());
    EXPECT_NE(window.entry_id(), first_entry);

    ASSERT_TRUE(held->open());
    finish_ticks(window);
    QCoreApplication::processEvents(); // the hand-over to the stopped sync worker
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().local_entry_id, first_local);
    EXPECT_EQ(window.sync_worker().send_fresh_screenshots(), 1);
    ASSERT_EQ(server().screenshots().size(), 1);
    EXPECT_EQ(server().screenshots().first().entry_id, *first_entry);
}

TEST_F(CaptureThreadTest, QuitDoesNotWaitForAHeldGrabAndDropsItsPicture)
{
    auto& window = quiet_online_window();
    start_session();
    window.capture_screenshot();
    ASSERT_TRUE(held->wait_inside());

    window.stop_background_threads();
    EXPECT_TRUE(held->inside()) << "quitting came back while the grab was held";
    EXPECT_EQ(window.screenshots_awaited(), 0);

    ASSERT_TRUE(held->open());
    QTest::qWait(200); // room for an answer that must not come
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(window.screenshots_awaited(), 0);
}

// The review wait: each new screenshot waits on this computer for the
// server's screenshot_review_seconds, under a corner notice that never takes
// the focus, and the user may withhold it meanwhile. The sync worker is
// stopped and its steps are run here, so nothing depends on its timing.
#include "presence_support.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/support/fake_desktop.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/window/review_notice.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>
// Xlib's macros after Qt's headers, which they would break.
#include "tests/platform/x_test_desktop.h"

namespace {

class ScreenshotReviewTest : public PresenceFixture {
protected:
    // Online, the session's entry known to the server, a review of 60 s.
    TimeTrackingMainWindow& reviewing_window()
    {
        // The server says so too: the window's own background load of the
        // config, however late it lands, keeps the wait.
        QJsonObject config = server().config();
        config[QStringLiteral("screenshot_review_seconds")] = 60;
        server().set_config(config);
        auto& window = online_window();
        window.sync_worker().stop();
        window.sync_worker().wait();
        window.api().is_online = true;
        window._apply_background_config(
            QJsonObject{{QStringLiteral("screenshot_review_seconds"), 60}});
        start_session();
        EXPECT_TRUE(window.entry_id().has_value());
        return window;
    }

    // One sync pass and the fresh hand-overs, as the worker's loop runs them.
    void deliver()
    {
        QCoreApplication::processEvents(); // the hand-over is queued to the worker
        window().sync_worker().send_fresh_screenshots();
        window().sync_worker().run_pass();
    }

    QList<FakeScreenshot> with_image()
    {
        QList<FakeScreenshot> shots;
        for (const FakeScreenshot& s : server().screenshots()) {
            if (!s.image.isEmpty()) {
                shots.append(s);
            }
        }
        return shots;
    }
};

TEST_F(ScreenshotReviewTest, NoticeShowsTheWaitWithoutTakingTheFocus)
{
    // A real window manager, which gives the focus to a new window that
    // does not decline it.
    XTestDesktop desktop;
    TestWindowManager manager(desktop);
    ASSERT_TRUE(manager.ready()) << "openbox did not start";
    auto& window = reviewing_window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.capture_screenshot();
    finish_ticks(window);

    ReviewNotice* notice = window.review_notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
    EXPECT_EQ(notice->countdown_label->text(), QStringLiteral("sending in 60 s"));
    EXPECT_EQ(notice->withhold_button->text(), QStringLiteral("Withhold"));
    EXPECT_FALSE(notice->thumbnail_label->pixmap(Qt::ReturnByValue).isNull());
    // What the window manager reads: a user time of 0 asks it not to give
    // the window the focus (on the window itself, or on its user-time window).
    const auto card32 = [&](Window w, const char* property) -> std::optional<unsigned long> {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(desktop.display(), w, desktop.atom(property), 0, 1, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) != Success ||
            !data || count == 0) {
            if (data) {
                XFree(data);
            }
            return std::nullopt;
        }
        const unsigned long value = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
        return value;
    };
    const Window notice_window = Window(notice->winId());
    const Window time_window =
        card32(notice_window, "_NET_WM_USER_TIME_WINDOW").value_or(notice_window);
    EXPECT_EQ(card32(time_window, "_NET_WM_USER_TIME"), std::optional<unsigned long>(0));
    QTest::qWait(200);
    EXPECT_TRUE(window.isActiveWindow()) << "the notice leaves the focus where it was";
    EXPECT_FALSE(notice->isActiveWindow());
    // Reachable from the keyboard and named for assistive tools.
    EXPECT_TRUE(notice->withhold_button->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(notice->accessibleName().isEmpty());
    EXPECT_FALSE(notice->withhold_button->accessibleName().isEmpty());
    EXPECT_FALSE(notice->thumbnail_label->accessibleName().isEmpty());

    clock->advance_secs(15);
    window.screenshot_review().check();
    EXPECT_EQ(notice->countdown_label->text(), QStringLiteral("sending in 45 s"));
}

TEST_F(ScreenshotReviewTest, WithheldWithinTheWaitSendsTheRecordWithoutTheImage)
{
    auto& window = reviewing_window();
    window.capture_screenshot();
    finish_ticks(window);
    ASSERT_NE(window.review_notice(), nullptr);
    deliver();
    EXPECT_TRUE(server().screenshots().isEmpty()) << "nothing goes before its moment";

    clock->advance_secs(20);
    QTest::mouseClick(window.review_notice()->withhold_button, Qt::LeftButton);
    EXPECT_FALSE(window.review_notice()->isVisible());
    deliver();

    ASSERT_EQ(server().screenshots().size(), 1);
    const FakeScreenshot shot = server().screenshots().first();
    EXPECT_EQ(shot.withheld, QStringLiteral("user"));
    EXPECT_TRUE(shot.image.isEmpty());
    EXPECT_FALSE(QJsonDocument(shot.metadata).toJson().contains("Editor")) << "no window named";

    clock->advance_secs(60);
    window.screenshot_review().check();
    deliver();
    EXPECT_TRUE(with_image().isEmpty()) << "the image never leaves this computer";
    EXPECT_TRUE(window.is_tracking());
}

TEST_F(ScreenshotReviewTest, WithoutActionTheImageArrivesAfterTheWait)
{
    auto& window = reviewing_window();
    window.capture_screenshot();
    finish_ticks(window);
    clock->advance_secs(59);
    window.screenshot_review().check();
    deliver();
    EXPECT_TRUE(server().screenshots().isEmpty());

    clock->advance_secs(1);
    window.screenshot_review().check();
    EXPECT_FALSE(window.review_notice()->isVisible());
    deliver();
    ASSERT_EQ(with_image().size(), 1);
    EXPECT_TRUE(with_image().first().withheld.isEmpty());
}

TEST_F(ScreenshotReviewTest, QuittingDuringTheWaitLeavesTheShotForTheNextRun)
{
    reviewing_window().capture_screenshot();
    finish_ticks(window());
    destroy_window(); // quitting: the shot stays held in the store
    EXPECT_TRUE(with_image().isEmpty());

    auto& window = online_window();
    window.sync_worker().stop();
    window.sync_worker().wait();
    window.api().is_online = true;
    deliver();
    EXPECT_TRUE(with_image().isEmpty()) << "still within its wait";
    clock->advance_secs(61);
    deliver();
    EXPECT_EQ(with_image().size(), 1) << "sent on the next run";
}

TEST_F(ScreenshotReviewTest, GalleryMarksTheWaitingShotAndShowsWhyOneWasWithheld)
{
    auto& window = reviewing_window();
    window.capture_screenshot();
    finish_ticks(window);
    const qint64 row_id = window.screenshot_review().waiting().first().row_id;
    auto* gallery = window.findChild<ScreenshotsView*>();
    ASSERT_NE(gallery, nullptr);
    auto card_of = [&](qint64 id) -> ModernScreenshotCard* {
        for (auto* card : gallery->findChildren<ModernScreenshotCard*>()) {
            if (card->shot().id == id && !card->isHidden()) {
                return card;
            }
        }
        return nullptr;
    };
    gallery->load_screenshots_data();
    ModernScreenshotCard* card = card_of(row_id);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->review_label->isHidden());
    EXPECT_EQ(card->review_label->text(), QStringLiteral("sending in 60 s"));
    EXPECT_FALSE(card->withhold_btn->isHidden());
    EXPECT_FALSE(card->withhold_btn->accessibleName().isEmpty());

    clock->advance_secs(15);
    window.screenshot_review().check();
    EXPECT_EQ(card->review_label->text(), QStringLiteral("sending in 45 s"));

    card->withhold_btn->click();
    card = card_of(row_id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->image_label->text(), QStringLiteral("Withheld by you"));
    EXPECT_TRUE(card->review_label->isHidden());
    EXPECT_FALSE(window.review_notice()->isVisible()) << "the notice follows the gallery's action";

    // Withheld from the corner notice: the gallery shows it so at once.
    window.capture_screenshot();
    finish_ticks(window);
    const qint64 next_id = window.screenshot_review().waiting().first().row_id;
    gallery->load_screenshots_data();
    ASSERT_NE(card_of(next_id), nullptr);
    EXPECT_FALSE(card_of(next_id)->review_label->isHidden());
    window.review_notice()->withhold_button->click();
    ASSERT_NE(card_of(next_id), nullptr);
    EXPECT_EQ(card_of(next_id)->image_label->text(), QStringLiteral("Withheld by you"));
}

} // namespace

// The viewer opened from a gallery card, and deleting from it.
#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/gallery/screenshot_viewer.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/gallery/server_shot_adapter.h"
#include "ui/gallery/shot_image_loader.h"
#include "views_fixture.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace views_test;

namespace {

class ViewerTest : public ViewsTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        view = std::make_unique<ScreenshotsView>(*api, *db);
        view->resize(1200, 800);
        view->show();
    }

    QList<ModernScreenshotCard*> cards() const
    {
        QList<ModernScreenshotCard*> found;
        for (int i = 0; i < view->screenshots_grid->count(); ++i) {
            if (auto* card = qobject_cast<ModernScreenshotCard*>(
                    view->screenshots_grid->itemAt(i)->widget())) {
                found.append(card);
            }
        }
        return found;
    }

    // Clicks `card` and hands the viewer it opens to `inside`; returns once
    // the viewer has closed.
    void open_viewer(ModernScreenshotCard* card,
                     const std::function<void(ScreenshotViewer&)>& inside,
                     Qt::MouseButton button = Qt::LeftButton)
    {
        auto answered = std::make_shared<bool>(false);
        const QPointer<QTimer> watcher =
            when_modal<ScreenshotViewer>([answered, inside](ScreenshotViewer& viewer) {
                *answered = true;
                inside(viewer);
                if (viewer.isVisible()) {
                    viewer.reject();
                }
            });
        QTest::mouseClick(card, button);
        const bool closed =
            wait_until([&] { return *answered && !QApplication::activeModalWidget(); });
        delete watcher.data();
        ASSERT_TRUE(closed) << "no viewer opened";
    }

    std::unique_ptr<ScreenshotsView> view;
};

TEST_F(ViewerTest, LocalShotShowsItsTimeActivityAndFullImage)
{
    set_time(QDateTime(test_now().date(), QTime(21, 5)));
    db->add_screenshot(QStringLiteral("local_1"), jpeg_bytes(1600, 1200),
                       shot_meta(QStringLiteral("Editor"), 12, 5), 7);
    view->load_screenshots_data();
    ASSERT_EQ(cards().size(), 1);

    QString footer;
    QSize fitted;
    QSize viewport;
    QSize actual;
    bool scrolls_at_actual_size = false;
    bool has_delete = false;
    QString title;
    open_viewer(
        cards().first(),
        [&](ScreenshotViewer& viewer) {
            footer = viewer.footer_label ? viewer.footer_label->text() : QString();
            const auto shown = [&viewer] {
                const QPixmap pixmap = viewer.image_label->pixmap(Qt::ReturnByValue);
                return pixmap.size() / pixmap.devicePixelRatio();
            };
            fitted = shown();
            viewport = viewer.scroll_area->viewport()->size();
            viewer.zoom_btn->click();
            QApplication::processEvents();
            actual = shown();
            scrolls_at_actual_size = viewer.scroll_area->horizontalScrollBar()->maximum() > 0 ||
                                     viewer.scroll_area->verticalScrollBar()->maximum() > 0;
            has_delete = viewer.delete_btn != nullptr;
            title = viewer.title_label->text();
            EXPECT_GE(viewer.width(), 900);
            EXPECT_GE(viewer.height(), 700);
        },
        Qt::RightButton);

    EXPECT_EQ(footer,
              QStringLiteral("Captured: 09:05 PM, Mar 10 | Activity: Mouse: 12, Keyboard: 5"));
    // Fitted to the body first, keeping the 4:3 shape; the toggle shows 1:1.
    EXPECT_TRUE(fitted.width() == viewport.width() || fitted.height() == viewport.height())
        << fitted.width() << "x" << fitted.height();
    EXPECT_LE(fitted.width(), viewport.width());
    EXPECT_LE(fitted.height(), viewport.height());
    EXPECT_NEAR(fitted.width() * 3, fitted.height() * 4, 8);
    EXPECT_EQ(actual, QSize(1600, 1200));
    EXPECT_TRUE(scrolls_at_actual_size);
    EXPECT_TRUE(has_delete);
    EXPECT_EQ(title, QStringLiteral("Screenshot Viewer"));
}

// A gallery showing one server record.
void show_server_shot(ScreenshotsView& view)
{
    const ServerShotAdapter adapter(QJsonObject{
        {QStringLiteral("id"), 77},
        {QStringLiteral("captured_at"), QStringLiteral("2026-03-10 08:30:00")},
        {QStringLiteral("image_thumbnail"), QString::fromLatin1(jpeg_bytes(300, 200).toBase64())},
        {QStringLiteral("active_window"), QStringLiteral("Browser")}});
    view.cached_screenshots = {GalleryShot::from_server(adapter)};
    decode_thumbnails(view.cached_screenshots);
    view.layout_screenshots();
}

TEST_F(ViewerTest, ServerShotShowsZeroCounts)
{
    show_server_shot(*view);
    QString footer;
    open_viewer(cards().first(),
                [&](ScreenshotViewer& viewer) { footer = viewer.footer_label->text(); });
    EXPECT_EQ(footer,
              QStringLiteral("Captured: 08:30 AM, Mar 10 | Activity: Mouse: 0, Keyboard: 0"));
}

TEST_F(ViewerTest, AServerShotOffersNoDelete)
{
    // Deleting only ever removes a local row; on a server shot it could only fail.
    show_server_shot(*view);
    bool has_delete = true;
    open_viewer(cards().first(),
                [&](ScreenshotViewer& viewer) { has_delete = viewer.delete_btn != nullptr; });
    EXPECT_FALSE(has_delete);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ViewerTest, DeletingALocalRowRemovesItClosesTheViewerAndReloads)
{
    set_time(test_now().addSecs(-60));
    const qint64 older = db->add_screenshot(QStringLiteral("local_old"), jpeg_bytes(64, 64),
                                            shot_meta(QStringLiteral("a")), 7);
    set_time(test_now());
    db->add_screenshot(QStringLiteral("local_new"), jpeg_bytes(64, 64),
                       shot_meta(QStringLiteral("b")), 7);
    view->load_screenshots_data();
    ASSERT_EQ(cards().size(), 2);
    ModernScreenshotCard* card = cards().at(1);
    ASSERT_EQ(card->shot().id, older);

    bool closed_by_delete = false;
    open_viewer(card, [&](ScreenshotViewer& viewer) {
        viewer.delete_btn->click();
        closed_by_delete = !viewer.isVisible() && viewer.result() == QDialog::Accepted;
    });

    EXPECT_TRUE(closed_by_delete);
    const QList<QueuedScreenshot> rows = db->get_recent_screenshots(60, 7);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().local_entry_id, QStringLiteral("local_new"));
    ASSERT_EQ(cards().size(), 1);
    EXPECT_EQ(cards().first()->shot().local_entry_id, QStringLiteral("local_new"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().kind, ModernMessageBox::Question);
}

TEST_F(ViewerTest, AnsweringNoKeepsTheRow)
{
    db->add_screenshot(QStringLiteral("local_1"), jpeg_bytes(64, 64),
                       shot_meta(QStringLiteral("a")), 7);
    view->load_screenshots_data();
    box_answer = QDialog::Rejected;
    bool still_open = false;
    open_viewer(cards().first(), [&](ScreenshotViewer& viewer) {
        viewer.delete_btn->click();
        still_open = viewer.isVisible();
    });
    EXPECT_TRUE(still_open);
    EXPECT_EQ(db->get_recent_screenshots(60, 7).size(), 1);
    EXPECT_EQ(cards().size(), 1);
}

// The gallery of a user signed in to the fake server, which holds one of
// their shots: a 1600 × 900 image with a 320 × 180 thumbnail.
class ServerViewerTest : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        const qint64 user =
            server.add_user(QStringLiteral("ada"), QStringLiteral("pw"), QStringLiteral("Ada"));
        api = std::make_unique<OdooAPI>(server.url(), QStringLiteral("ada"), QStringLiteral("pw"));
        ASSERT_TRUE(api->authenticate());
        api->is_online = true;
        FakeScreenshot shot;
        shot.user_id = user;
        shot.captured_at = QStringLiteral("2026-03-10 08:30:00");
        shot.image = QString::fromLatin1(jpeg_bytes(1600, 900).toBase64());
        shot.thumbnail = QString::fromLatin1(jpeg_bytes(320, 180).toBase64());
        server.add_screenshot(shot);
        view = std::make_unique<ScreenshotsView>(*api, *db);
        view->resize(1200, 800);
        view->show();
        view->load_screenshots_data();
        ASSERT_EQ(cards().size(), 1);
    }

    void TearDown() override
    {
        view.reset(); // its loader's thread ends before the client goes
        api.reset();
        ViewerTest::TearDown();
    }

    const QString search_read =
        QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read");
    FakeOdooServer server;
};

TEST_F(ServerViewerTest, ShowsTheThumbnailUntilTheFullImageArrives)
{
    struct Case {
        const char* name;
        FakeFault fault;
        QSize final_size;
    };
    const Case cases[] = {
        {"answered late", FakeFault::delay(300), QSize(1600, 900)},
        {"refused", FakeFault::odoo_error(), QSize(320, 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.inject(search_read, c.fault);
        const qsizetype asked = server.requests_to(search_read).size();
        QSize opened_with;
        QSize shown;
        open_viewer(cards().first(), [&](ScreenshotViewer& viewer) {
            // Opened before the answer: the UI thread never waits for it.
            opened_with = viewer.pixmap().size();
            wait_until([&] { return viewer.pixmap().size() == c.final_size; });
            // The fetch has ended once its thread has.
            wait_until([&] { return server.requests_to(search_read).size() > asked; });
            EXPECT_TRUE(view->image_loader->stop(QDeadlineTimer(10000)));
            QApplication::processEvents();
            shown = viewer.pixmap().size();
        });
        EXPECT_EQ(opened_with, QSize(320, 180));
        EXPECT_EQ(shown, c.final_size);
    }
}

TEST_F(ServerViewerTest, AnImageArrivingAfterTheViewerClosedIsDropped)
{
    server.inject(search_read, FakeFault::delay(300));
    QSignalSpy arrived(view->image_loader.get(), &ShotImageLoader::image_loaded);
    open_viewer(cards().first(), [](ScreenshotViewer&) {}); // closed at once
    ASSERT_TRUE(arrived.wait(10000));
    QApplication::processEvents(); // would reach the viewer, were it still connected
    EXPECT_EQ(arrived.size(), 1);
}

TEST(ScreenshotViewerTest, WithoutDetailsThereIsNoFooterAndCloseAccepts)
{
    ScreenshotViewer viewer(QPixmap(), QStringLiteral("Screenshot Viewer"));
    EXPECT_EQ(viewer.footer_label, nullptr);
    EXPECT_EQ(viewer.delete_btn, nullptr);
    ScreenshotViewer no_action(QPixmap(), QStringLiteral("t"), nullptr, ViewerDetails{});
    EXPECT_NE(no_action.footer_label, nullptr);
    EXPECT_EQ(no_action.delete_btn, nullptr);

    viewer.show();
    viewer.close_btn->click();
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(viewer.result(), QDialog::Accepted);
}

TEST(ScreenshotViewerTest, DraggingMovesTheDialogByTheCursorDisplacement)
{
    ScreenshotViewer viewer(QPixmap(), QStringLiteral("t"));
    viewer.move(100, 100);
    viewer.show();
    const QPoint start = viewer.pos();
    const QPoint grip(400, 20);
    const QPoint global = viewer.mapToGlobal(grip);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QMouseEvent event(type, viewer.mapFromGlobal(at), at, button, held, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    };
    send(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, global + QPoint(30, 15), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, global + QPoint(50, 25), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, global + QPoint(50, 25), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(viewer.pos(), start + QPoint(50, 25));
    send(QEvent::MouseMove, global + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(viewer.pos(), start + QPoint(50, 25)); // released: no longer follows
}

} // namespace

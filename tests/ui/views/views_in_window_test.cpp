// The pages and the settings dialog inside the real main window.
#include "store/database/offline_database.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/dashboard/dashboard_view.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/settings/settings_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

QList<QWidget*> grid_widgets(const ScreenshotsView& view)
{
    QList<QWidget*> widgets;
    for (int i = 0; i < view.screenshots_grid->count(); ++i) {
        widgets.append(view.screenshots_grid->itemAt(i)->widget());
    }
    return widgets;
}

QByteArray small_jpeg()
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class ViewsInWindowTest : public WindowFixture {};

TEST_F(ViewsInWindowTest, SavingSettingsWhileTrackingEndsTheSessionThroughTheQuitHandler)
{
    TimeTrackingMainWindow& w = make_window(offline_client());
    // As start-up does: every quit runs the window's emergency stop.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &w, &TimeTrackingMainWindow::on_quit);
    w.show();
    answer_boxes(true);
    w.start_task_tracking(task(5, QStringLiteral("Write report"), 1, QStringLiteral("Apollo")));
    ASSERT_TRUE(w.is_tracking());

    auto* watcher = new QTimer(qApp);
    watcher->setInterval(10);
    QObject::connect(watcher, &QTimer::timeout, qApp, [watcher] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            watcher->stop();
            dialog->url_input->setText(QStringLiteral(" https://next.example.test "));
            dialog->db_input->setText(QStringLiteral("next"));
            QTest::mouseClick(dialog->save_btn, Qt::LeftButton);
            watcher->deleteLater();
        }
    });
    watcher->start();
    QTimer::singleShot(0, &w, [&w] { w.show_settings(); });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(99); }); // guard: no quit came
    const int code = QCoreApplication::exec();

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(w.is_tracking());
    const QList<StoredEntry> rows = stored_entries();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).action, QStringLiteral("start"));
    EXPECT_EQ(rows.at(1).action, QStringLiteral("stop"));
    EXPECT_EQ(rows.at(1).local_entry_id, rows.at(0).local_entry_id);
    EXPECT_TRUE(boxes_seen.contains(
        QStringLiteral("Settings Saved|Application will now close to apply changes.\n"
                       "Please manually restart the application.")));
    QSettings auth(QStringLiteral("QuorvelClone"), QStringLiteral("Auth"));
    EXPECT_EQ(auth.value(QStringLiteral("odoo_url")).toString(),
              QStringLiteral("https://next.example.test"));
    EXPECT_EQ(auth.value(QStringLiteral("odoo_db")).toString(), QStringLiteral("next"));
}

TEST_F(ViewsInWindowTest, ClosingSettingsKeepsTheSessionAndThePage)
{
    TimeTrackingMainWindow& w = make_window(offline_client());
    w.show();
    w.start_task_tracking(task(5, QStringLiteral("Write report"), 1, QStringLiteral("Apollo")));
    const QPointer<QTimer> watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, qApp, [watcher] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            watcher->stop();
            QTest::mouseClick(dialog->close_btn, Qt::LeftButton);
        }
    });
    watcher->start(10);
    w.show_settings();
    delete watcher.data();

    EXPECT_TRUE(w.is_tracking());
    EXPECT_EQ(w.stack()->currentIndex(), 0);
    EXPECT_FALSE(QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Auth"))
                     .contains(QStringLiteral("odoo_url")));
}

TEST_F(ViewsInWindowTest, ResizingWhileTheTimerPageIsShownLeavesTheGridAlone)
{
    TimeTrackingMainWindow& w = make_window(offline_client(7));
    w.resize(1280, 800);
    w.show();
    w.db().add_screenshot(QStringLiteral("local_1"), small_jpeg(), QJsonObject{}, 7);
    w.switch_view(2);
    auto* gallery = qobject_cast<ScreenshotsView*>(w.stack()->currentWidget());
    ASSERT_NE(gallery, nullptr);
    const QList<QWidget*> shown = grid_widgets(*gallery);
    ASSERT_EQ(shown.size(), 1);
    ASSERT_NE(qobject_cast<ModernScreenshotCard*>(shown.first()), nullptr);

    w.switch_view(0);
    w.resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid_widgets(*gallery), shown);

    w.switch_view(2); // shown again: relaid out from the cache, same shot
    w.resize(1300, 820);
    QCoreApplication::processEvents();
    const QList<QWidget*> relaid = grid_widgets(*gallery);
    ASSERT_EQ(relaid.size(), 1);
    EXPECT_NE(relaid.first(), shown.first());
}

// Widening and narrowing the window: the columns follow each time, nothing
// scrolls sideways, and every card stays inside the viewport.
TEST_F(ViewsInWindowTest, GalleryColumnsFollowTheWindowWidthBothWays)
{
    TimeTrackingMainWindow& w = make_window(offline_client(7));
    for (int i = 0; i < 8; ++i) {
        w.db().add_screenshot(QStringLiteral("local_%1").arg(i), small_jpeg(), QJsonObject{}, 7);
    }
    w.resize(1000, 750);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.switch_view(2);
    auto* gallery = qobject_cast<ScreenshotsView*>(w.stack()->currentWidget());
    ASSERT_NE(gallery, nullptr);
    auto* scroll = gallery->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);

    for (const auto& [width, columns] : {std::pair{1000, 2}, {1600, 5}, {1000, 2}}) {
        w.resize(width, 750);
        QTest::qWait(50);
        SCOPED_TRACE(width);
        int widest = 0;
        for (int i = 0; i < gallery->screenshots_grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, spans = 0;
            gallery->screenshots_grid->getItemPosition(i, &row, &column, &rows, &spans);
            widest = std::max(widest, column + 1);
            const QWidget* card = gallery->screenshots_grid->itemAt(i)->widget();
            EXPECT_LE(card->mapTo(scroll->viewport(), QPoint(card->width(), 0)).x(),
                      scroll->viewport()->width());
        }
        EXPECT_EQ(widest, columns);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(gallery->screenshots_container->width(), scroll->viewport()->width());
    }
}

// The dashboard's "Time Worked Today" counts the running session, as the
// header's "Worked Today" does.
TEST_F(ViewsInWindowTest, DashboardTodayIncludesTheRunningSession)
{
    TimeTrackingMainWindow& w = make_window(offline_client());
    w.show();
    answer_boxes(true);
    const QJsonObject report = task(5, QStringLiteral("Write report"), 1, QStringLiteral("Apollo"));
    w.start_task_tracking(report);
    clock->advance_secs(60 * 60);
    w.update_display();
    w.stop_tracking(false);
    w.start_task_tracking(report);
    clock->advance_secs(31 * 60);
    w.update_display();
    ASSERT_EQ(w.today_label()->text(), QStringLiteral("Worked Today: 1h 31m 0s"));

    w.switch_view(1);
    auto* dashboard = qobject_cast<DashboardView*>(w.stack()->currentWidget());
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->dash_today_val->text(), QStringLiteral("1h 31m"));
    w.stop_tracking(false);
}

} // namespace

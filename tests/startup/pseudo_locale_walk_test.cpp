// Every window and dialog under the pseudo translation (each text longer and
// accented, inside "[" … "·]"): every text the user sees is translated, none
// is clipped, nothing lies outside its window. The main window is walked at
// its size and at its minimum; the program also runs on a 1366×768 screen and
// at 150 % (QT_SCALE_FACTOR), its other CTest entries.
#include "core/ui_language.h"
#include "startup/app_entry.h"
#include "startup/connection_config_dialog.h"
#include "startup/modern_login_dialog.h"
#include "store/database/offline_database.h"
#include "store/sync/offline_time_ledger.h"
#include "tests/startup/widget_walk.h"
#include "tests/support/fake_desktop.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/gallery/screenshot_viewer.h"
#include "ui/presence/idle_dialog.h"
#include "ui/settings/settings_dialog.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/window/review_notice.h"
#include "ui/window/tray_status.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace {

// The fixture's own words: task and project names, the user's, the shots'.
const QStringList data{QStringLiteral("Write the quarterly report for the board"),
                       QStringLiteral("Review"),
                       QStringLiteral("Apollo Programme"),
                       QStringLiteral("Editor"),
                       QStringLiteral("editor"),
                       QStringLiteral("https://example.odoo.com"),
                       QStringLiteral("odoo"),
                       QStringLiteral("AM"),
                       QStringLiteral("Dec")};

QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes;
}

// The fixture's data and the stand-in desktop's own line of its probes.
QStringList words()
{
    return data + QStringList{fake_desktop().live_probes()};
}

std::string listed(const QStringList& problems)
{
    return problems.join(QLatin1Char('\n')).toStdString();
}

// Shows `window` and walks it once it is on the screen.
QStringList shown_problems(QWidget& window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The queued relayouts of the first show, however slow the build.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(50);
    }
    return walk_problems(window, words());
}

class PseudoLocaleWalk : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The agent's own font: the widths measured are those it shows.
        saved_font_ = QApplication::font();
        QApplication::setFont(application_font());
        ASSERT_TRUE(UiLanguage::install(QStringLiteral("pseudo")));
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        UiLanguage::install(QStringLiteral("en"));
        QApplication::setFont(saved_font_);
    }

    TimeTrackingMainWindow& window_with_tasks()
    {
        cache_tasks(QJsonArray{task(1, data.at(0), 3, data.at(2)), task(2, data.at(1))}, 7);
        TimeTrackingMainWindow& w = make_window(offline_client(7));
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }

    // The window walked at its own size and at its minimum.
    void expect_fits_at_both_sizes(TimeTrackingMainWindow& w, const char* page)
    {
        const QSize own = w.size();
        EXPECT_EQ(listed(shown_problems(w)), "")
            << page << " at " << own.width() << "x" << own.height();
        w.resize(w.minimumSize());
        EXPECT_EQ(listed(shown_problems(w)), "") << page << " at the minimum size";
        w.resize(own);
    }

private:
    QFont saved_font_;
};

TEST_F(PseudoLocaleWalk, SignInDialogAtItsSizeAndItsMinimum)
{
    ModernLoginDialog dialog;
    EXPECT_EQ(listed(shown_problems(dialog)), "");
    dialog.resize(dialog.minimumSize());
    EXPECT_EQ(listed(shown_problems(dialog)), "") << "at the minimum size";
}

TEST_F(PseudoLocaleWalk, ConnectionSettingsDialog)
{
    ConnectionConfigDialog dialog(data.at(5), data.at(6));
    EXPECT_EQ(listed(shown_problems(dialog)), "");
}

TEST_F(PseudoLocaleWalk, MainWindowPages)
{
    TimeTrackingMainWindow& w = window_with_tasks();
    expect_fits_at_both_sizes(w, "timer page");
    w.switch_view(1);
    expect_fits_at_both_sizes(w, "dashboard, nothing today");
    w.switch_view(2);
    expect_fits_at_both_sizes(w, "gallery, no screenshots");

    // A session of the first task: the header, the dashboard's rows and the
    // gallery's cards (one with its image, one withheld, one waiting).
    w.switch_view(0);
    w.start_task_tracking(task(1, data.at(0), 3, data.at(2)));
    clock->advance_secs(3725);
    w.update_display();
    const QJsonObject meta{
        {QStringLiteral("active_window"),
         QJsonObject{{QStringLiteral("title"), data.at(3)}, {QStringLiteral("app"), data.at(4)}}},
        {QStringLiteral("activity"),
         QJsonObject{{QStringLiteral("mouse"), 3}, {QStringLiteral("keyboard"), 4}}}};
    w.db().add_screenshot(w.local_entry_id(), jpeg(640, 360), meta, 7);
    QJsonObject withheld = meta;
    withheld.remove(QStringLiteral("active_window"));
    withheld[QStringLiteral("withheld")] = QStringLiteral("private");
    w.db().add_screenshot(w.local_entry_id(), QByteArray(), withheld, 7);
    expect_fits_at_both_sizes(w, "timer page, tracking");
    w.switch_view(1);
    expect_fits_at_both_sizes(w, "dashboard, tracking");
    w.switch_view(2);
    expect_fits_at_both_sizes(w, "gallery with cards");
    w.stop_tracking(false);
}

TEST_F(PseudoLocaleWalk, ScreenshotViewerOfAGalleryCard)
{
    TimeTrackingMainWindow& w = window_with_tasks();
    const QJsonObject meta{
        {QStringLiteral("active_window"),
         QJsonObject{{QStringLiteral("title"), data.at(3)}, {QStringLiteral("app"), data.at(4)}}},
        {QStringLiteral("activity"),
         QJsonObject{{QStringLiteral("mouse"), 3}, {QStringLiteral("keyboard"), 4}}}};
    w.db().add_screenshot(QStringLiteral("local_1"), jpeg(640, 360), meta, 7);
    w.switch_view(2);
    QTest::qWait(50);
    auto* card = w.findChild<ModernScreenshotCard*>();
    ASSERT_NE(card, nullptr);
    QStringList problems;
    bool walked = false;
    auto* watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, qApp, [&] {
        if (auto* viewer = qobject_cast<ScreenshotViewer*>(QApplication::activeModalWidget())) {
            watcher->stop();
            QTest::qWait(50);
            problems = walk_problems(*viewer, words());
            walked = true;
            viewer->accept();
        }
    });
    watcher->start(10);
    QTest::mouseClick(card, Qt::LeftButton);
    // The card opens the viewer from the event loop (a guard, not a timing).
    for (int waited = 0; !walked && waited < 10000; waited += 10) {
        QTest::qWait(10);
    }
    delete watcher;
    ASSERT_TRUE(walked);
    EXPECT_EQ(listed(problems), "");
}

TEST_F(PseudoLocaleWalk, TrayMenuAndTooltip)
{
    TimeTrackingMainWindow& w = window_with_tasks();
    const QSystemTrayIcon* tray = w.tray_icon();
    ASSERT_NE(tray, nullptr);
    ASSERT_NE(tray->contextMenu(), nullptr);
    EXPECT_EQ(unmarked_actions(*tray->contextMenu(), data), QStringList());
    EXPECT_TRUE(translated_or_data(tray->toolTip(), data)) << tray->toolTip().toStdString();
    w.start_task_tracking(task(1, data.at(0), 3, data.at(2)));
    w.update_display();
    EXPECT_TRUE(translated_or_data(tray->toolTip(), data)) << tray->toolTip().toStdString();
    w.stop_tracking(false);
}

TEST_F(PseudoLocaleWalk, SettingsDialogOfTheWindow)
{
    TimeTrackingMainWindow& w = window_with_tasks();
    QStringList problems;
    bool walked = false;
    auto* watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, qApp, [&] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            watcher->stop();
            QTest::qWait(50);
            problems = walk_problems(*dialog, words());
            walked = true;
            dialog->reject();
        }
    });
    watcher->start(10);
    w.show_settings();
    delete watcher;
    ASSERT_TRUE(walked);
    EXPECT_EQ(listed(problems), "");
}

TEST_F(PseudoLocaleWalk, SettingsDialogWithRefusalsAndNote)
{
    SettingsDialog dialog(nullptr, {data.at(0), data.at(1)}, OfflineTimeLedger::note(2520));
    EXPECT_EQ(listed(shown_problems(dialog)), "");
}

TEST_F(PseudoLocaleWalk, IdleDialogUnderEachPolicy)
{
    using Policy = agent_config::IdleTimePolicy;
    const struct {
        Policy policy;
        bool removable;
    } cases[] = {{Policy::Keep, true},
                 {Policy::Ask, true},
                 {Policy::Ask, false},
                 {Policy::Discard, true},
                 {Policy::Discard, false}};
    for (const auto& c : cases) {
        IdleDialog dialog(754, nullptr, c.policy, QTime(8, 47), c.removable);
        EXPECT_EQ(listed(shown_problems(dialog)), "")
            << "policy " << static_cast<int>(c.policy) << ", removable " << c.removable;
    }
}

TEST_F(PseudoLocaleWalk, ReviewNotice)
{
    ReviewNotice notice;
    notice.show_shot(1, jpeg(640, 360), 45);
    EXPECT_EQ(listed(shown_problems(notice)), "");
}

TEST_F(PseudoLocaleWalk, MessageBoxesTheAgentOpens)
{
    TimeTrackingMainWindow& w = window_with_tasks();
    QStringList problems;
    int boxes = 0;
    ModernMessageBox::set_test_responder([&](ModernMessageBox& box) {
        ++boxes;
        problems += walk_problems(box, words());
        box.done(QDialog::Rejected);
    });
    w.toggle_tracking(); // no task chosen: a warning
    w.start_task_tracking(task(1, data.at(0), 3, data.at(2)));
    w.close(); // tracking: the question, answered No
    ModernMessageBox::set_test_responder({});
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(listed(problems), "");
    w.stop_tracking(false);
}

// Spread capitals suit Latin letters only: spacing pulls Arabic's joined
// letters apart. In Arabic no label of the sign-in window or of the timer and
// dashboard pages is spaced, while the English ones that are designed spaced
// still are.
TEST_F(PseudoLocaleWalk, ArabicLabelsAreNeverLetterSpaced)
{
    const auto spaced_labels = [](QWidget& top) {
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        QStringList spaced;
        for (QLabel* label : top.findChildren<QLabel*>()) {
            label->ensurePolished();
            if (label->font().letterSpacing() != 0) {
                spaced += label->text();
            }
        }
        return spaced;
    };
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("ar")}) {
        ASSERT_TRUE(UiLanguage::install(code));
        ModernLoginDialog dialog;
        TimeTrackingMainWindow& w = window_with_tasks();
        QStringList spaced = spaced_labels(dialog);
        w.switch_view(1);
        spaced += spaced_labels(w);
        if (code == QLatin1String("en")) {
            EXPECT_TRUE(spaced.contains(QStringLiteral("DESKTOP AGENT"))) << listed(spaced);
            EXPECT_TRUE(spaced.contains(QStringLiteral("AVAILABLE TASKS"))) << listed(spaced);
        } else {
            EXPECT_EQ(listed(spaced), "");
        }
        w.close();
    }
}

} // namespace

// The timer page: grouping and order of the project rows, the task cards,
// the search filter and where the tasks come from (server, cache, nothing).
#include "store/database/offline_database.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/theme/theme.h"
#include "ui/timer/search_focus_filter.h"
#include "ui/timer/task_item.h"
#include "ui/window/data_loader.h"

#include <QFont>
#include <QFrame>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

QStringList project_rows(TimeTrackingMainWindow& window)
{
    QStringList rows;
    for (int i = 0; i < window.project_list()->count(); ++i) {
        rows.append(window.project_list()->item(i)->text());
    }
    return rows;
}

QStringList visible_rows(TimeTrackingMainWindow& window)
{
    QStringList rows;
    for (int i = 0; i < window.project_list()->count(); ++i) {
        if (!window.project_list()->item(i)->isHidden()) {
            rows.append(window.project_list()->item(i)->text());
        }
    }
    return rows;
}

QList<TaskItem*> shown_cards(TimeTrackingMainWindow& window)
{
    QList<TaskItem*> cards;
    for (int i = 0; i < window.tasks_layout()->count(); ++i) {
        if (auto* card = qobject_cast<TaskItem*>(window.tasks_layout()->itemAt(i)->widget())) {
            cards.append(card);
        }
    }
    return cards;
}

QList<int> shown_task_ids(TimeTrackingMainWindow& window)
{
    QList<int> ids;
    for (TaskItem* card : shown_cards(window)) {
        ids.append(card->task().value(QStringLiteral("id")).toInt());
    }
    return ids;
}

void click_row(TimeTrackingMainWindow& window, int row)
{
    QListWidgetItem* item = window.project_list()->item(row);
    const QRect area = window.project_list()->visualItemRect(item);
    QTest::mouseClick(window.project_list()->viewport(), Qt::LeftButton, {}, area.center());
}

class TimerViewTest : public WindowFixture {
protected:
    TimeTrackingMainWindow& offline_window_with(const QJsonArray& tasks)
    {
        cache_tasks(tasks, 7);
        auto& window = make_window(offline_client(7));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    // Tasks of projects first met in the order Website, app, Backend.
    const QJsonArray mixed{task(1, QStringLiteral("Home"), 10, QStringLiteral("Website")),
                           task(2, QStringLiteral("Login"), 20, QStringLiteral("app")),
                           task(3, QStringLiteral("API"), 30, QStringLiteral("Backend")),
                           task(4, QStringLiteral("Footer"), 10, QStringLiteral("Website"))};
};

TEST_F(TimerViewTest, ProjectRowsInOrdinalOrderAndAllTasksInOrderOfFirstAppearance)
{
    testing::internal::CaptureStdout();
    auto& window = offline_window_with(mixed);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_NE(out.find("Loaded tasks from Offline Cache"), std::string::npos);
    EXPECT_EQ(project_rows(window),
              (QStringList{QStringLiteral("All Tasks"), QStringLiteral("Backend"),
                           QStringLiteral("Website"), QStringLiteral("app")}));
    EXPECT_EQ(window.project_list()->currentRow(), 0);
    EXPECT_EQ(window.selected_project_label()->text(), QStringLiteral("Overview: All Tasks"));
    EXPECT_EQ(shown_task_ids(window), (QList<int>{1, 4, 2, 3}));

    click_row(window, 1);
    EXPECT_EQ(window.selected_project_label()->text(), QStringLiteral("Backend"));
    EXPECT_EQ(shown_task_ids(window), QList<int>{3});
    click_row(window, 2);
    EXPECT_EQ(shown_task_ids(window), (QList<int>{1, 4}));
}

TEST_F(TimerViewTest, TaskWithoutProjectIsUnknownProjectAndHasNoProjectLine)
{
    QJsonObject untitled{{QStringLiteral("id"), 9}, {QStringLiteral("project_id"), false}};
    auto& window = offline_window_with(QJsonArray{task(8, QStringLiteral("Loose end")), untitled});

    EXPECT_EQ(project_rows(window),
              (QStringList{QStringLiteral("All Tasks"), QStringLiteral("Unknown Project")}));
    const auto cards = shown_cards(window);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->findChild<QLabel*>(QStringLiteral("task_project")), nullptr);
    EXPECT_EQ(cards[1]->findChild<QLabel*>(QStringLiteral("task_name"))->text(),
              QStringLiteral("Untitled Task"));
}

TEST_F(TimerViewTest, ProjectCalledAllTasksGivesTwoRowsThatBothShowEverything)
{
    auto& window = offline_window_with(
        QJsonArray{task(1, QStringLiteral("A"), 10, QStringLiteral("All Tasks")),
                   task(2, QStringLiteral("B"), 20, QStringLiteral("Zeta"))});
    EXPECT_EQ(project_rows(window),
              (QStringList{QStringLiteral("All Tasks"), QStringLiteral("All Tasks"),
                           QStringLiteral("Zeta")}));
    click_row(window, 1);
    EXPECT_EQ(window.selected_project_label()->text(), QStringLiteral("Overview: All Tasks"));
    EXPECT_EQ(shown_task_ids(window), (QList<int>{1, 2}));
}

TEST_F(TimerViewTest, SearchHidesRowsWithoutTheTextInAnyCase)
{
    auto& window =
        offline_window_with(QJsonArray{task(1, QStringLiteral("A"), 10, QStringLiteral("Website")),
                                       task(2, QStringLiteral("B"), 20, QStringLiteral("WebShop")),
                                       task(3, QStringLiteral("C"), 30, QStringLiteral("Backend")),
                                       task(4, QStringLiteral("D"), 40, QStringLiteral("app"))});
    const QList<int> cards_before = shown_task_ids(window);

    struct Case {
        QString typed;
        QStringList visible;
    };
    const Case cases[] = {
        {QStringLiteral("web"), {QStringLiteral("WebShop"), QStringLiteral("Website")}},
        {QStringLiteral("WEB"), {QStringLiteral("WebShop"), QStringLiteral("Website")}},
        {QStringLiteral("tasks"), {QStringLiteral("All Tasks")}},
        {QStringLiteral("zzz"), {}},
        {QString(),
         {QStringLiteral("All Tasks"), QStringLiteral("Backend"), QStringLiteral("WebShop"),
          QStringLiteral("Website"), QStringLiteral("app")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QTest::keyClick(window.search_input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.search_input(), Qt::Key_Backspace);
        ASSERT_TRUE(window.search_input()->text().isEmpty());
        QTest::keyClicks(window.search_input(), c.typed);
        EXPECT_EQ(visible_rows(window), c.visible);
        EXPECT_EQ(shown_task_ids(window), cards_before); // cards are not touched
    }

    // A reload while text is typed shows every row again.
    QTest::keyClicks(window.search_input(), QStringLiteral("web"));
    window.load_tasks(true);
    EXPECT_EQ(visible_rows(window).size(), 5);
}

TEST_F(TimerViewTest, SearchBoxIsFramedInAccentWhileFocused)
{
    auto& window = offline_window_with(mixed);
    window.activateWindow();
    window.search_input()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.search_input()->hasFocus(); }, 5000));
    EXPECT_EQ(window.search_container()->styleSheet(), SearchFocusFilter::focused_style());
    window.project_list()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.search_input()->hasFocus(); }, 5000));
    EXPECT_EQ(window.search_container()->styleSheet(), SearchFocusFilter::idle_style());
}

TEST_F(TimerViewTest, OfflineWithEmptyCacheShowsNoTasks)
{
    auto& window = make_window(offline_client(7));
    EXPECT_EQ(window.project_list()->count(), 0);
    EXPECT_EQ(window.selected_project_label()->text(), QStringLiteral("No Tasks (Offline)"));
    window.load_tasks(); // the minute refresh while offline finds nothing either
    EXPECT_EQ(window.selected_project_label()->text(), QStringLiteral("No Tasks (Offline)"));
}

TEST_F(TimerViewTest, ReloadFindingNothingKeepsTheOldCardsClickable)
{
    auto& window = offline_window_with(mixed);
    {
        OfflineDatabase store(store_path());
        store.set_kv(QStringLiteral("tasks_7"), QJsonArray());
    }
    window.load_tasks(true);
    EXPECT_EQ(window.project_list()->count(), 0);
    EXPECT_TRUE(window.grouped_tasks().empty());
    EXPECT_EQ(window.selected_project_label()->text(), QStringLiteral("No Tasks (Offline)"));
    const auto cards = shown_cards(window);
    ASSERT_EQ(cards.size(), 4);
    QTest::mouseClick(cards[0], Qt::LeftButton);
    EXPECT_EQ(window.project_label()->text(), QStringLiteral("Home"));
}

TEST_F(TimerViewTest, MinuteRefreshOnlineReplacesTheCacheAndReturnsToAllTasks)
{
    const qint64 project = server().add_project(QStringLiteral("Mobile"));
    const qint64 fresh = server().add_task(QStringLiteral("Fresh task"), project, {uid()});
    cache_tasks(mixed, uid());
    auto& window = make_window(signed_in_client());
    window.data_loader().wait();
    QCoreApplication::processEvents();
    click_row(window, 1);

    window.load_tasks();

    EXPECT_EQ(project_rows(window),
              (QStringList{QStringLiteral("All Tasks"), QStringLiteral("Mobile")}));
    EXPECT_EQ(window.project_list()->currentRow(), 0);
    EXPECT_EQ(shown_task_ids(window), QList<int>{static_cast<int>(fresh)});
    OfflineDatabase store(store_path());
    const auto cached = store.get_kv(QStringLiteral("tasks_") % QString::number(uid()));
    ASSERT_TRUE(cached.has_value());
    ASSERT_EQ(cached->toArray().size(), 1);
    EXPECT_EQ(cached->toArray().at(0).toObject().value(QStringLiteral("id")).toInt(), fresh);
}

TEST_F(TimerViewTest, EmptyServerAnswerFallsBackToTheCacheAndKeepsIt)
{
    cache_tasks(mixed, uid());
    auto& window = make_window(signed_in_client()); // the server has no task for the user
    window.data_loader().wait();
    QCoreApplication::processEvents();

    testing::internal::CaptureStdout();
    window.load_tasks();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_NE(out.find("Loaded tasks from Offline Cache"), std::string::npos);
    EXPECT_EQ(project_rows(window).size(), 4);
    OfflineDatabase store(store_path());
    EXPECT_EQ(store.get_kv(QStringLiteral("tasks_") % QString::number(uid()))->toArray(), mixed);
}

TEST_F(TimerViewTest, ReloadKeepsTheCardsWhileTheTasksStayTheSame)
{
    auto& window = offline_window_with(mixed);
    const QList<TaskItem*> before = shown_cards(window);
    ASSERT_EQ(before.size(), 4);

    window.load_tasks(true); // what the minute refresh does with an unchanged list
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown_cards(window), before);

    click_row(window, 2); // "Website", then back to everything
    EXPECT_EQ(shown_task_ids(window), (QList<int>{1, 4}));
    click_row(window, 0);
    EXPECT_EQ(shown_task_ids(window), (QList<int>{1, 4, 2, 3}));

    QJsonArray renamed = mixed;
    renamed[1] = task(2, QStringLiteral("Sign-up"), 20, QStringLiteral("app"));
    cache_tasks(renamed, 7);
    window.load_tasks(true);
    const QList<TaskItem*> after = shown_cards(window);
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[2]->findChild<QLabel*>(QStringLiteral("task_name"))->text(),
              QStringLiteral("Sign-up"));
}

TEST_F(TimerViewTest, CardsShareOneStyleSheetAndKeepTheirLook)
{
    auto& window = offline_window_with(mixed);
    const QList<TaskItem*> cards = shown_cards(window);
    ASSERT_FALSE(cards.isEmpty());
    TaskItem* card = cards.first();
    for (const QWidget* part : card->findChildren<QWidget*>()) {
        EXPECT_TRUE(part->styleSheet().isEmpty()) << part->objectName().toStdString();
    }
    EXPECT_TRUE(card->styleSheet().isEmpty());

    struct Look {
        QString name;
        int pixels;
        int weight;
    };
    // Qt reads the sheets' weights 600 and 500 as 75 and 63.
    const Look looks[] = {{QStringLiteral("task_name"), 15, 75},
                          {QStringLiteral("task_project"), 12, 63},
                          {QStringLiteral("task_play"), 14, QFont::Bold}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name.toStdString());
        auto* part = card->findChild<QWidget*>(look.name);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->font().pixelSize(), look.pixels);
        EXPECT_EQ(part->font().weight(), look.weight);
    }
    const QImage shot = card->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 0), QColor(QString(theme::border)));
    EXPECT_EQ(shot.pixelColor(6, shot.height() / 2), QColor(Qt::white));
}

TEST_F(TimerViewTest, CardPressSelectsAndPlayStarts)
{
    auto& window = offline_window_with(mixed);
    const auto cards = shown_cards(window);
    ASSERT_EQ(cards.size(), 4);

    // On the card's text, with either button: selection only.
    auto* name = cards[1]->findChild<QLabel*>(QStringLiteral("task_name"));
    QTest::mouseClick(cards[1], Qt::LeftButton, {}, name->geometry().center());
    EXPECT_EQ(window.project_label()->text(), QStringLiteral("Footer"));
    EXPECT_EQ(window.task_label()->text(), QStringLiteral("Website"));
    EXPECT_FALSE(window.is_tracking());
    QTest::mouseClick(cards[2], Qt::RightButton);
    EXPECT_EQ(window.project_label()->text(), QStringLiteral("Login"));
    EXPECT_FALSE(window.is_tracking());

    QTest::mouseClick(cards[3]->play_button(), Qt::LeftButton);
    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(window.current_project()->value(QStringLiteral("id")).toInt(), 3);
    EXPECT_EQ(cards[3]->play_button()->accessibleName(), QStringLiteral("Start tracking API"));
    EXPECT_EQ(cards[3]->play_button()->toolTip(), QStringLiteral("Start Tracking"));
}

TEST_F(TimerViewTest, SelectingWithoutProjectShowsNoProject)
{
    auto& window = offline_window_with(QJsonArray{task(8, QStringLiteral("Loose end"))});
    QTest::mouseClick(shown_cards(window).first(), Qt::LeftButton);
    EXPECT_EQ(window.task_label()->text(), QStringLiteral("No Project"));
}

TEST_F(TimerViewTest, KeyboardMovesTheHighlightButNotTheCards)
{
    auto& window = offline_window_with(mixed);
    window.project_list()->setFocus();
    QTest::keyClick(window.project_list(), Qt::Key_Down);
    EXPECT_EQ(window.project_list()->currentRow(), 1);
    EXPECT_EQ(window.selected_project_label()->text(), QStringLiteral("Overview: All Tasks"));
    EXPECT_EQ(shown_cards(window).size(), 4);
}

} // namespace

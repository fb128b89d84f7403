// The dashboard page against a temporary store (offline) and the fake Odoo
// server (online).
#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/dashboard/dashboard_figures.h"
#include "ui/dashboard/dashboard_task_row.h"
#include "ui/dashboard/dashboard_view.h"
#include "views_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace views_test;

namespace {

// The task rows of the list card, top to bottom.
QList<DashboardTaskRow*> task_rows(const DashboardView& view)
{
    QList<DashboardTaskRow*> rows;
    for (int i = 0; i < view.top_tasks_layout->count(); ++i) {
        if (auto* row =
                qobject_cast<DashboardTaskRow*>(view.top_tasks_layout->itemAt(i)->widget())) {
            rows.append(row);
        }
    }
    return rows;
}

QStringList texts_of(const QList<DashboardTaskRow*>& rows, QLabel* DashboardTaskRow::*label)
{
    QStringList texts;
    for (const DashboardTaskRow* row : rows) {
        texts.append((row->*label)->text());
    }
    return texts;
}

bool bar_is_empty(const QProgressBar& bar)
{
    return bar.value() <= bar.minimum();
}

QJsonObject start_data(qint64 task_id)
{
    return QJsonObject{{QStringLiteral("task_id"), task_id}, {QStringLiteral("project_id"), 1}};
}

class DashboardTest : public ViewsTest {
protected:
    DashboardView& make_view()
    {
        view_ = std::make_unique<DashboardView>(*api, *db, [this] { return today_seconds; });
        view_->resize(1000, 800);
        view_->show();
        return *view_;
    }

    qint64 today_seconds = 0;
    std::unique_ptr<DashboardView> view_;
};

TEST_F(DashboardTest, EmptyDayShowsZeroTasksAndTheEmptyState)
{
    DashboardView& view = make_view();
    view.load_dashboard_data();

    EXPECT_EQ(view.dash_tasks_count->text(), QStringLiteral("0"));
    EXPECT_EQ(view.dash_today_val->text(), QStringLiteral("0h 0m"));
    ASSERT_EQ(view.top_tasks_layout->count(), 1);
    QWidget* empty = view.top_tasks_layout->itemAt(0)->widget();
    ASSERT_NE(empty, nullptr);
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("📊"),
                                  QStringLiteral("No activity recorded today.\n"
                                                 "Start tracking to see your stats here.")}));
}

TEST_F(DashboardTest, CardCaptionsShowInCapitals)
{
    DashboardView& view = make_view();
    for (const QString& caption :
         {QStringLiteral("Time Worked Today"), QStringLiteral("Active Tasks")}) {
        QLabel* label = nullptr;
        for (QLabel* candidate : view.findChildren<QLabel*>()) {
            if (candidate->text() == caption) {
                label = candidate;
            }
        }
        ASSERT_NE(label, nullptr) << caption.toStdString();
        label->ensurePolished();
        EXPECT_EQ(label->font().capitalization(), QFont::AllUppercase);
        EXPECT_EQ(label->font().pixelSize(), 14);
    }
    EXPECT_EQ(view.dash_today_card->objectName(), QStringLiteral("dash_today"));
    EXPECT_EQ(view.dash_today_card->height(), 160);
}

TEST_F(DashboardTest, OfflineRowsNameTasksByIdInTheOrderFirstStartedToday)
{
    set_time(test_now().addDays(-1));
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_y"), start_data(99), 7);
    const QList<std::pair<int, qint64>> starts{{9, 30}, {10, 10}, {11, 30}, {12, 20}};
    for (const auto& [hour, task] : starts) {
        set_time(QDateTime(test_now().date(), QTime(hour, 0)));
        db->add_entry(QStringLiteral("start"), QStringLiteral("local_%1").arg(hour),
                      start_data(task), 7);
    }
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_other"), start_data(55), 8);
    today_seconds = 3 * 3600 + 7 * 60 + 40;

    DashboardView& view = make_view();
    view.load_dashboard_data();

    EXPECT_EQ(view.dash_today_val->text(), QStringLiteral("3h 7m"));
    EXPECT_EQ(view.dash_tasks_count->text(), QStringLiteral("3"));
    const QList<DashboardTaskRow*> rows = task_rows(view);
    EXPECT_EQ(texts_of(rows, &DashboardTaskRow::name_label),
              (QStringList{QStringLiteral("Task 30"), QStringLiteral("Task 10"),
                           QStringLiteral("Task 20")}));
    EXPECT_EQ(texts_of(rows, &DashboardTaskRow::time_label),
              (QStringList{QStringLiteral("0m"), QStringLiteral("0m"), QStringLiteral("0m")}));
    for (const DashboardTaskRow* row : rows) {
        EXPECT_TRUE(bar_is_empty(*row->bar)) << row->name_label->text().toStdString();
    }
}

TEST_F(DashboardTest, ReloadReplacesTheRowsInsteadOfAddingToThem)
{
    db->add_entry(QStringLiteral("start"), QStringLiteral("local_1"), start_data(5), 7);
    DashboardView& view = make_view();
    view.load_dashboard_data();
    view.load_dashboard_data();

    EXPECT_EQ(task_rows(view).size(), 1);
    EXPECT_EQ(view.top_tasks_layout->count(), 1);
}

TEST(DashboardFigures, DurationTexts)
{
    struct Case {
        qint64 seconds;
        const char* full;
        const char* row;
    };
    const Case cases[] = {
        {3 * 3600 + 7 * 60 + 40, "3h 7m", "3h 7m"},
        {3600, "1h 0m", "1h 0m"},
        {59 * 60, "0h 59m", "59m"},
        {45 * 60 + 59, "0h 45m", "45m"},
        {30, "0h 0m", "0m"},
        {0, "0h 0m", "0m"},
        {26 * 3600, "26h 0m", "26h 0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_duration(c.seconds), QLatin1String(c.full)) << c.seconds;
        EXPECT_EQ(format_task_duration(c.seconds), QLatin1String(c.row)) << c.seconds;
    }
}

TEST(DashboardFigures, RankingKeepsTheFiveLongestAndTheOrderOfTies)
{
    const QList<TaskFigure> figures{{1, QStringLiteral("a"), 60},  {2, QStringLiteral("b"), 300},
                                    {3, QStringLiteral("c"), 60},  {4, QStringLiteral("d"), 0},
                                    {5, QStringLiteral("e"), 300}, {6, QStringLiteral("f"), 60},
                                    {7, QStringLiteral("g"), 120}};
    QList<qint64> ids;
    for (const TaskFigure& figure : top_tasks(figures)) {
        ids.append(figure.task_id);
    }
    EXPECT_EQ(ids, (QList<qint64>{2, 5, 7, 1, 3}));
    EXPECT_TRUE(top_tasks({}).isEmpty());
}

TEST(DashboardTaskRowTest, BarIsRangedByTodaysTotal)
{
    struct Case {
        qint64 today;
        qint64 duration;
        int maximum;
        bool empty;
        int value; // when not empty
    };
    const Case cases[] = {
        {7200, 3600, 7200, false, 3600}, // half full
        {7200, 7200, 7200, false, 7200}, // full
        {0, 0, 1, true, 0},              // nothing today: 0..1, empty
        {3600, 5000, 3600, true, 0},     // longer than the day's total: empty, not full
        {3600, 0, 3600, true, 0},
    };
    for (const Case& c : cases) {
        const DashboardTaskRow row(1, TaskFigure{4, QStringLiteral("Write"), c.duration}, c.today);
        EXPECT_EQ(row.bar->minimum(), 0);
        EXPECT_EQ(row.bar->maximum(), c.maximum) << c.today << " " << c.duration;
        EXPECT_EQ(bar_is_empty(*row.bar), c.empty) << c.today << " " << c.duration;
        if (!c.empty) {
            EXPECT_EQ(row.bar->value(), c.value);
        }
        EXPECT_FALSE(row.bar->isTextVisible());
    }
}

TEST(DashboardTaskRowTest, FirstRankHasItsOwnBadgeLook)
{
    const DashboardTaskRow first(0, TaskFigure{1, std::nullopt, 60}, 600);
    const DashboardTaskRow second(1, TaskFigure{2, std::nullopt, 60}, 600);
    first.rank_badge->ensurePolished();
    second.rank_badge->ensurePolished();
    const auto background = [](const QLabel* badge) {
        return badge->palette().color(badge->backgroundRole()).name(QColor::HexRgb).toUpper();
    };
    const auto text = [](const QLabel* badge) {
        return badge->palette().color(badge->foregroundRole()).name(QColor::HexRgb).toUpper();
    };
    EXPECT_EQ(first.rank_badge->text(), QStringLiteral("#1"));
    EXPECT_EQ(background(first.rank_badge), QStringLiteral("#E8FCF3"));
    EXPECT_EQ(text(first.rank_badge), QStringLiteral("#163945"));
    EXPECT_EQ(second.rank_badge->text(), QStringLiteral("#2"));
    EXPECT_EQ(background(second.rank_badge), QStringLiteral("#EBECF0"));
    EXPECT_EQ(text(second.rank_badge), QStringLiteral("#505F79"));
    EXPECT_EQ(first.name_label->text(), QStringLiteral("Task 1"));
}

// --- Online: the server's figures ---

class DashboardOnlineTest : public DashboardTest {
protected:
    void SetUp() override
    {
        DashboardTest::SetUp();
        user_id_ =
            server_.add_user(QStringLiteral("ada"), QStringLiteral("pw"), QStringLiteral("Ada"));
        project_ = server_.add_project(QStringLiteral("Apollo"));
        api = std::make_unique<OdooAPI>(server_.url(), QStringLiteral("ada"), QStringLiteral("pw"));
        ASSERT_TRUE(api->authenticate());
        api->is_online = true;
    }

    // A finished entry of `minutes` today, ending at the hour `end_hour` UTC.
    void add_entry(qint64 task_id, int minutes, int end_hour = 13)
    {
        const QDateTime end(test_now().date(), QTime(end_hour, 0), Qt::UTC);
        FakeEntry entry;
        entry.user_id = user_id_;
        entry.task_id = task_id;
        entry.project_id = project_;
        entry.start_time =
            end.addSecs(-minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        entry.end_time = end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        server_.add_entry(entry);
    }

    qint64 add_task(const QString& name) { return server_.add_task(name, project_, {user_id_}); }

    void TearDown() override
    {
        // The client lets go of its kept-alive connection before the server stops.
        view_.reset();
        api.reset();
        DashboardTest::TearDown();
    }

    FakeOdooServer server_;
    qint64 user_id_ = 0;
    qint64 project_ = 0;
};

TEST_F(DashboardOnlineTest, SevenTasksShowTheFiveLongestRanked)
{
    const QList<std::pair<QString, int>> tasks{
        {QStringLiteral("Alpha"), 30},   {QStringLiteral("Bravo"), 90},
        {QStringLiteral("Charlie"), 45}, {QStringLiteral("Delta"), 200},
        {QStringLiteral("Echo"), 10},    {QStringLiteral("Foxtrot"), 60},
        {QStringLiteral("Golf"), 120}};
    for (const auto& [name, minutes] : tasks) {
        add_entry(add_task(name), minutes);
    }
    today_seconds = 555 * 60;

    DashboardView& view = make_view();
    view.load_dashboard_data();

    EXPECT_EQ(view.dash_today_val->text(), QStringLiteral("9h 15m"));
    EXPECT_EQ(view.dash_tasks_count->text(), QStringLiteral("7"));
    const QList<DashboardTaskRow*> rows = task_rows(view);
    EXPECT_EQ(texts_of(rows, &DashboardTaskRow::rank_badge),
              (QStringList{QStringLiteral("#1"), QStringLiteral("#2"), QStringLiteral("#3"),
                           QStringLiteral("#4"), QStringLiteral("#5")}));
    EXPECT_EQ(texts_of(rows, &DashboardTaskRow::name_label),
              (QStringList{QStringLiteral("Delta"), QStringLiteral("Golf"), QStringLiteral("Bravo"),
                           QStringLiteral("Foxtrot"), QStringLiteral("Charlie")}));
    EXPECT_EQ(
        texts_of(rows, &DashboardTaskRow::time_label),
        (QStringList{QStringLiteral("3h 20m"), QStringLiteral("2h 0m"), QStringLiteral("1h 30m"),
                     QStringLiteral("1h 0m"), QStringLiteral("45m")}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first()->bar->maximum(), 555 * 60);
    EXPECT_EQ(rows.first()->bar->value(), 200 * 60);
}

TEST_F(DashboardOnlineTest, EqualDurationsKeepTheOrderOfTheStatistics)
{
    const qint64 first = add_task(QStringLiteral("First"));
    const qint64 second = add_task(QStringLiteral("Second"));
    add_entry(first, 30, 9);
    add_entry(second, 30, 10);
    add_entry(add_task(QStringLiteral("Longest")), 50, 11);
    today_seconds = 110 * 60;

    DashboardView& view = make_view();
    view.load_dashboard_data();

    EXPECT_EQ(texts_of(task_rows(view), &DashboardTaskRow::name_label),
              (QStringList{QStringLiteral("Longest"), QStringLiteral("First"),
                           QStringLiteral("Second")}));
}

TEST_F(DashboardOnlineTest, EqualDurationsKeepTheServerOrderNotTheTaskIdOrder)
{
    const qint64 lower_id = add_task(QStringLiteral("Lower id"));
    const qint64 higher_id = add_task(QStringLiteral("Higher id"));
    add_entry(higher_id, 30, 9); // listed first by the server
    add_entry(lower_id, 30, 10);
    today_seconds = 60 * 60;

    DashboardView& view = make_view();
    view.load_dashboard_data();

    EXPECT_EQ(texts_of(task_rows(view), &DashboardTaskRow::name_label),
              (QStringList{QStringLiteral("Higher id"), QStringLiteral("Lower id")}));
}

TEST_F(DashboardOnlineTest, FailingServerShowsTheEmptyState)
{
    add_entry(add_task(QStringLiteral("Alpha")), 30);
    // Signed in and flagged online, but every request now fails as behind a
    // broken proxy.
    server_.inject(QStringLiteral("*"), FakeFault::http_status(502).repeat(-1));

    DashboardView& view = make_view();
    view.load_dashboard_data();

    EXPECT_EQ(view.dash_tasks_count->text(), QStringLiteral("0"));
    EXPECT_TRUE(task_rows(view).isEmpty());
    EXPECT_EQ(view.top_tasks_layout->count(), 1);
}

} // namespace

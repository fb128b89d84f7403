// The window shell: profile button and menu, navigation, the two looks of the
// header, the play/stop button's painting, settings and sign-out.
#include "core/clock.h"
#include "store/database/offline_database.h"
#include "store/local_time.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/desktop/credential_store.h"
#include "ui/settings/settings_dialog.h"
#include "ui/theme/theme.h"
#include "ui/timer/circular_button.h"

#include <chrono>
#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

const QJsonObject landing =
    WindowFixture::task(11, QStringLiteral("Landing page"), 3, QStringLiteral("Website"));

// Calls `handle` with the first popup or modal widget that appears, from a
// timer, while the code under test waits in that widget's own loop.
void when_shown(const std::function<bool(QWidget*)>& handle)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, handle] {
        QWidget* shown = QApplication::activePopupWidget();
        if (shown == nullptr) {
            shown = QApplication::activeModalWidget();
        }
        if (shown != nullptr && shown->isVisible() && handle(shown)) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(20);
}

int run_in_event_loop(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(20000);
    return QCoreApplication::exec();
}

class ShellTest : public WindowFixture {};

TEST_F(ShellTest, ProfileInitialAndMenuNameFollowTheStoredUserName)
{
    struct Case {
        std::optional<QString> stored;
        QString initial;
        QString menu_name;
    };
    const Case cases[] = {{QStringLiteral("admin"), QStringLiteral("A"), QStringLiteral("admin")},
                          {std::nullopt, QStringLiteral("U"), QStringLiteral("User")},
                          {QString(QLatin1String("")), QStringLiteral("U"), QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu_name.toStdString());
        QSettings auth(QStringLiteral("QuorvelClone"), QStringLiteral("Auth"));
        auth.remove(QStringLiteral("username"));
        if (c.stored) {
            auth.setValue(QStringLiteral("username"), *c.stored);
        }
        auth.sync();
        auto& window = make_window(offline_client());
        window.show();
        EXPECT_EQ(window.profile_btn()->text(), c.initial);

        QStringList menu_entries;
        when_shown([&menu_entries](QWidget* shown) {
            auto* menu = qobject_cast<QMenu*>(shown);
            if (menu == nullptr) {
                return false;
            }
            if (auto* name = menu->findChild<QLabel*>(QStringLiteral("ProfileName"))) {
                menu_entries.append(name->text());
            }
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator() && !action->text().isEmpty()) {
                    menu_entries.append(action->text());
                }
            }
            menu->close();
            return true;
        });
        window.show_profile_menu();
        EXPECT_EQ(menu_entries, (QStringList{c.menu_name, QStringLiteral("Sign out")}));
        destroy_window();
    }
}

TEST_F(ShellTest, SidebarButtonsSwitchPagesAndSettingsLeavesThePage)
{
    auto& window = make_window(offline_client());
    window.show();
    ASSERT_EQ(window.nav_buttons().size(), 4);
    EXPECT_EQ(window.stack()->count(), 3);
    EXPECT_EQ(window.stack()->currentIndex(), 0);
    EXPECT_TRUE(window.nav_buttons()[0]->isChecked());
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(window.nav_group()->id(window.nav_buttons()[page]), page);
    }
    EXPECT_FALSE(window.nav_buttons()[3]->isCheckable());

    QTest::mouseClick(window.nav_buttons()[2], Qt::LeftButton);
    EXPECT_EQ(window.stack()->currentIndex(), 2);
    EXPECT_TRUE(window.nav_buttons()[2]->isChecked());
    QTest::mouseClick(window.nav_buttons()[1], Qt::LeftButton);
    EXPECT_EQ(window.stack()->currentIndex(), 1);
    EXPECT_FALSE(window.nav_buttons()[2]->isChecked());

    bool settings_opened = false;
    when_shown([&settings_opened](QWidget* shown) {
        auto* dialog = qobject_cast<SettingsDialog*>(shown);
        if (dialog == nullptr) {
            return false;
        }
        settings_opened = true;
        dialog->reject();
        return true;
    });
    QTest::mouseClick(window.nav_buttons()[3], Qt::LeftButton);
    EXPECT_TRUE(settings_opened);
    EXPECT_EQ(window.stack()->currentIndex(), 1);
    EXPECT_TRUE(window.nav_buttons()[1]->isChecked());
    for (QPushButton* button : window.nav_buttons()) {
        EXPECT_FALSE(button->accessibleName().isEmpty());
    }
}

TEST_F(ShellTest, DashboardRefreshTakesTodaysTotalFirst)
{
    auto& window = make_window(offline_client());
    window.start_task_tracking(landing);
    clock->advance_secs(3 * 3600 + 7 * 60);
    window.update_display();
    window.stop_tracking(false);
    // A session the window does not know of: the refresh must read the store again.
    const QDateTime earlier(agent_clock::now().date(), QTime(6, 0));
    window.db().add_entry(QStringLiteral("start"), QStringLiteral("local_other"),
                          {{QStringLiteral("timestamp"), local_time::to_record_text(earlier)},
                           {QStringLiteral("task_id"), 11}},
                          7, false, std::nullopt, earlier);
    window.db().add_entry(
        QStringLiteral("stop"), QStringLiteral("local_other"),
        {{QStringLiteral("timestamp"), local_time::to_record_text(earlier.addSecs(60))},
         {QStringLiteral("duration"), 60}},
        7, false, std::nullopt, earlier.addSecs(60));
    EXPECT_EQ(window.today_seconds(), 3 * 3600 + 7 * 60);

    window.switch_view(1);

    EXPECT_EQ(window.today_seconds(), 3 * 3600 + 8 * 60);
    EXPECT_EQ(window.today_label()->text(), QStringLiteral("Worked Today: 3h 8m"));
}

TEST_F(ShellTest, TheTwoLooksChangeOnlyTheButtonAndTheSubtitleWeight)
{
    auto& window = make_window(offline_client());
    EXPECT_EQ(window.toggle_btn()->icon_text, QStringLiteral("▶"));
    EXPECT_EQ(window.toggle_btn()->color, QString(theme::accent));
    EXPECT_EQ(window.toggle_btn()->accessibleName(), QStringLiteral("Start tracking"));
    const QString idle_header = window.header_frame()->styleSheet();
    EXPECT_TRUE(idle_header.contains(QString(theme::brand)));
    EXPECT_TRUE(window.task_label()->styleSheet().contains(QStringLiteral("font-weight: 400")));

    window.update_ui_tracking();
    EXPECT_EQ(window.toggle_btn()->icon_text, QStringLiteral("⏸"));
    EXPECT_EQ(window.toggle_btn()->color, QString(theme::stop_red));
    EXPECT_EQ(window.toggle_btn()->accessibleName(), QStringLiteral("Stop tracking"));
    EXPECT_EQ(window.header_frame()->styleSheet(), idle_header);
    EXPECT_TRUE(window.task_label()->styleSheet().contains(QStringLiteral("font-weight: 500")));

    window.update_ui_not_tracking();
    EXPECT_EQ(window.toggle_btn()->icon_text, QStringLiteral("▶"));
    EXPECT_EQ(window.header_frame()->styleSheet(), idle_header);
}

// Counts the events of one type that each watched object receives.
class EventCounter final : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    QHash<QObject*, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        counts[watched] += event->type() == type_ ? 1 : 0;
        return false;
    }

private:
    QEvent::Type type_;
};

TEST_F(ShellTest, ClockTicksRepaintTheHeaderWithoutARelayout)
{
    auto& window = make_window(offline_client());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A session of its own: the ticks below move the clock on from its start.
    const QDateTime started = agent_clock::now();
    window.start_task_tracking(landing);
    ASSERT_EQ(window.today_seconds(), 0);
    QCoreApplication::sendPostedEvents(); // the tracking look is laid out before counting
    EventCounter requests(QEvent::LayoutRequest);

    struct Tick {
        qint64 running;
        const char* clock;
        const char* today;
    };
    // From one digit per field to two, then past 99 hours (wider than the
    // label's template, so it widens once and shows the whole text).
    const Tick ticks[] = {{5, "00:00:05", "Worked Today: 0h 0m 5s"},
                          {6, "00:00:06", "Worked Today: 0h 0m 6s"},
                          {11 * 3600 + 11 * 60 + 11, "11:11:11", "Worked Today: 11h 11m 11s"},
                          {88 * 3600 + 48 * 60 + 58, "88:48:58", "Worked Today: 88h 48m 58s"},
                          {100 * 3600, "100:00:00", "Worked Today: 100h 0m 0s"}};
    for (const Tick& tick : ticks) {
        SCOPED_TRACE(tick.clock);
        clock->set(started.addSecs(tick.running));
        window.header_frame()->installEventFilter(&requests);
        requests.counts.clear();
        window.update_display();
        QCoreApplication::sendPostedEvents();
        window.header_frame()->removeEventFilter(&requests);
        EXPECT_EQ(window.timer_display()->text(), QString::fromUtf8(tick.clock));
        EXPECT_EQ(window.today_label()->text(), QString::fromUtf8(tick.today));
        if (tick.running < 100 * 3600) {
            EXPECT_EQ(requests.counts.value(window.header_frame()), 0);
        }
        QCoreApplication::processEvents();
        for (const QLabel* label : {static_cast<QLabel*>(window.timer_display()),
                                    static_cast<QLabel*>(window.today_label())}) {
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
    }
}

TEST_F(ShellTest, ClockTicksPaintTheClocksAloneInTheHeaderColour)
{
    auto& window = make_window(offline_client());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QDateTime started = agent_clock::now();
    window.start_task_tracking(landing);
    ASSERT_EQ(window.today_seconds(), 0);
    clock->set(started.addSecs(5));
    window.update_display();
    QTest::qWait(50);

    EventCounter paints(QEvent::Paint);
    for (QObject* watched : {static_cast<QObject*>(window.header_frame()),
                             static_cast<QObject*>(window.centralWidget()),
                             static_cast<QObject*>(window.timer_display()),
                             static_cast<QObject*>(window.today_label())}) {
        watched->installEventFilter(&paints);
    }
    clock->set(started.addSecs(3725));
    window.update_display();
    QTRY_VERIFY(paints.counts.value(window.timer_display()) > 0 &&
                paints.counts.value(window.today_label()) > 0);
    EXPECT_EQ(paints.counts.value(window.header_frame()), 0);
    EXPECT_EQ(paints.counts.value(window.centralWidget()), 0);

    // What the clocks paint beside their text is the header's own colour:
    // above the big clock's digits, left of today's shorter-than-widest text.
    const QImage header = window.header_frame()->grab().toImage();
    const QPoint above_digits = window.timer_display()->mapTo(window.header_frame(), QPoint(0, 0));
    const QPoint left_of_text = window.today_label()->mapTo(
        window.header_frame(), QPoint(0, window.today_label()->height() / 2));
    EXPECT_EQ(QColor(header.pixel(above_digits)), QColor(theme::brand));
    EXPECT_EQ(QColor(header.pixel(left_of_text)), QColor(theme::brand));
}

TEST_F(ShellTest, PlayButtonLooksTheSameWhenPressedOrFocused)
{
    CircularButton button(QStringLiteral("▶"), theme::accent);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    const QImage at_rest = button.grab().toImage();
    button.setDown(true);
    button.setFocus();
    const QImage pressed = button.grab().toImage();
    EXPECT_EQ(at_rest, pressed);

    button.color = theme::stop_red;
    button.update();
    EXPECT_NE(button.grab().toImage(), at_rest);
    // The corner outside the circle stays clear; the centre is filled.
    const QImage red = button.grab().toImage();
    EXPECT_EQ(qAlpha(red.pixel(0, 0)), 0);
}

TEST_F(ShellTest, SignOutWithoutSessionWritesNothingAndQuits)
{
    auto& window = make_window(offline_client());
    window.show();
    QString box_text;
    when_shown([&box_text](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        if (box == nullptr) {
            return false;
        }
        box_text = box->windowTitle() % QLatin1Char('|') % box->text();
        box->accept();
        return true;
    });
    EXPECT_EQ(run_in_event_loop([&window] { window.logout(); }), 0);
    EXPECT_EQ(box_text, QStringLiteral("Signed Out|You have been signed out successfully."));
    EXPECT_TRUE(stored_entries().isEmpty());
    EXPECT_EQ(stored_screenshot_count(), 0);
}

TEST_F(ShellTest, SignOutWhileTrackingStopsWithScreenshotBeforeTheBoxAndForgetsPassword)
{
    CredentialStore credentials;
    credentials.write(CredentialStore::password_entry, QStringLiteral("secret"));
    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));

    auto& window = make_window(offline_client());
    window.show();
    window.start_task_tracking(landing);
    int rows_when_box_shown = -1;
    int shots_when_box_shown = -1;
    when_shown([&, this](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        if (box == nullptr) {
            return false;
        }
        rows_when_box_shown = static_cast<int>(stored_entries().size());
        shots_when_box_shown = stored_screenshot_count();
        box->accept();
        return true;
    });
    EXPECT_EQ(run_in_event_loop([&window] { window.logout(); }), 0);

    EXPECT_EQ(rows_when_box_shown, 2);
    EXPECT_EQ(shots_when_box_shown, 1);
    EXPECT_FALSE(window.is_tracking());

    ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
    std::optional<std::optional<QString>> read_back;
    credentials.read(CredentialStore::password_entry, &window,
                     [&read_back](const std::optional<QString>& secret) { read_back = secret; });
    ASSERT_TRUE(QTest::qWaitFor([&read_back] { return read_back.has_value(); }, 10000));
    EXPECT_FALSE(read_back->has_value());
}

} // namespace

// The idle check of the real window: the limit from idle_minutes, the stop
// with a final screenshot, the idle dialog's answers, the activity test with
// real XTest input, and the window title.
#include "presence_support.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/support/fake_desktop.h"
#include "ui/presence/idle_dialog.h"
#include "ui/widgets/modern_message_box.h"
#include "xtest_input.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct DialogSeen {
    QString counter;
    QString title;
    bool idle_timer_active = true;
};

class IdleCheckTest : public PresenceFixture {
protected:
    void TearDown() override
    {
        IdleDialog::set_test_responder({});
        PresenceFixture::TearDown();
    }

    void set_idle(double seconds)
    {
        fake_desktop().idle_seconds = [seconds] { return seconds; };
    }

    // Answers every idle dialog with the button named, recording what it showed.
    void answer_idle_dialogs(bool start_again)
    {
        IdleDialog::set_test_responder([this, start_again](IdleDialog& dialog) {
            seen.append({dialog.counter_label()->text(), dialog.windowTitle(),
                         window().idle_timer()->isActive()});
            QTest::mouseClick(start_again ? dialog.resume_button() : dialog.break_button(),
                              Qt::LeftButton);
        });
    }

    QList<DialogSeen> seen;
};

struct LimitCase {
    const char* name;
    QJsonValue idle_minutes; // Undefined: not configured
    double idle;
    bool stops;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class IdleLimit : public IdleCheckTest, public ::testing::WithParamInterface<LimitCase> {};

} // namespace

TEST_P(IdleLimit, StopsOnlyStrictlyBeyondTheLimit)
{
    const LimitCase c = GetParam();
    auto& window = offline_window();
    if (!c.idle_minutes.isUndefined()) {
        window._apply_background_config(
            QJsonObject{{QStringLiteral("idle_minutes"), c.idle_minutes}});
    }
    answer_idle_dialogs(false);
    start_session();
    set_idle(c.idle);
    const int shots_before = stored_screenshot_count();

    window.check_idle();

    EXPECT_EQ(window.is_tracking(), !c.stops);
    EXPECT_EQ(seen.size(), c.stops ? 1 : 0);
    QStringList actions;
    for (const StoredEntry& row : stored_entries()) {
        actions.append(row.action);
    }
    EXPECT_EQ(actions, c.stops ? QStringList({QStringLiteral("start"), QStringLiteral("stop")})
                               : QStringList({QStringLiteral("start")}));
    // The idle stop takes a final screenshot.
    finish_ticks(window);
    EXPECT_EQ(stored_screenshot_count(), shots_before + (c.stops ? 1 : 0));
    if (c.stops) {
        EXPECT_TRUE(window.idle_timer()->isActive()) << "started again after the dialog";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, IdleLimit,
    ::testing::Values(LimitCase{"default_just_beyond", QJsonValue::Undefined, 300.4, true},
                      LimitCase{"default_exactly_at", QJsonValue::Undefined, 300.0, false},
                      LimitCase{"one_minute_beyond", 1, 60.5, true},
                      LimitCase{"one_minute_within", 1, 59.9, false},
                      LimitCase{"zero_minutes_is_one_minute", 0, 59.9, false},
                      LimitCase{"negative_minutes_is_one_minute", -1, 30.0, false},
                      LimitCase{"negative_minutes_beyond_one_minute", -1, 60.5, true},
                      LimitCase{"digit_text_within", QStringLiteral("10"), 599.0, false},
                      LimitCase{"digit_text_beyond", QStringLiteral("10"), 600.5, true},
                      LimitCase{"unreadable_text_is_the_default", QStringLiteral("ten"), 300.4,
                                true},
                      LimitCase{"failed_probe_under_four_minutes", 4, 300.0, true},
                      LimitCase{"fraction_cut_to_whole_minutes", 2.5, 121.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleCheckTest, DialogCountsUpFromTheIdleTime)
{
    auto& window = offline_window();
    QStringList counters;
    IdleDialog::set_test_responder([&](IdleDialog& dialog) {
        counters.append(dialog.counter_label()->text());
        const QString first = counters.first();
        wait_until([&] { return dialog.counter_label()->text() != first; }, 5000);
        counters.append(dialog.counter_label()->text());
        dialog.reject();
    });
    start_session();
    set_idle(312.7);
    window.check_idle();
    EXPECT_EQ(counters, (QStringList{QStringLiteral("You were idle for: 5m 12s"),
                                     QStringLiteral("You were idle for: 5m 13s")}));
}

TEST_F(IdleCheckTest, OnBreakLeavesTheAgentStoppedWithTheCheckRunningAgain)
{
    auto& window = offline_window();
    answer_idle_dialogs(false);
    start_session();
    set_idle(301);
    window.check_idle();

    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title, QStringLiteral("Are you still working?"));
    EXPECT_FALSE(seen[0].idle_timer_active) << "no idle check while the dialog is open";
    EXPECT_FALSE(window.is_tracking());
    EXPECT_TRUE(window.idle_timer()->isActive());
    EXPECT_EQ(window.idle_timer()->interval(), 1000);
    EXPECT_EQ(stored_entries().size(), 2);
}

TEST_F(IdleCheckTest, StartWorkingAgainStartsANewSessionOnTheSameTask)
{
    auto& window = offline_window();
    answer_idle_dialogs(true);
    clock->advance_secs(10);
    start_session();
    const QString first_id = window.local_entry_id().value_or(QString());
    clock->advance_secs(400);
    set_idle(400);
    window.check_idle();

    EXPECT_TRUE(window.is_tracking());
    const QList<StoredEntry> rows = stored_entries();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].action, QStringLiteral("start"));
    EXPECT_EQ(rows[1].action, QStringLiteral("stop"));
    EXPECT_EQ(rows[2].action, QStringLiteral("start"));
    EXPECT_EQ(rows[1].local_entry_id, first_id);
    EXPECT_NE(rows[2].local_entry_id, first_id);
    EXPECT_EQ(rows[2].data.value(QStringLiteral("task_id")),
              tracked_task.value(QStringLiteral("id")));
    EXPECT_EQ(window.active_seconds(), 0);
    EXPECT_TRUE(window.idle_timer()->isActive());
}

TEST_F(IdleCheckTest, EscapeCountsAsBreak)
{
    auto& window = offline_window();
    IdleDialog::set_test_responder([](IdleDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        if (dialog.isVisible()) {
            dialog.done(-1); // Escape did nothing: end the dialog so the test can fail
        }
    });
    start_session();
    set_idle(301);
    window.check_idle();
    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(stored_entries().size(), 2) << "no new start after Escape";
}

TEST_F(IdleCheckTest, WithoutSessionIdleTimeChangesNothing)
{
    auto& window = offline_window();
    answer_idle_dialogs(true);
    set_idle(100000);
    window.check_idle();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Time Tracking"));
    EXPECT_TRUE(stored_entries().isEmpty());
    EXPECT_EQ(window.active_seconds(), 0);
}

TEST_F(IdleCheckTest, TitleShowsIdleAndActiveSeconds)
{
    auto& window = offline_window();
    start_session();
    set_idle(42.9);
    window.check_idle();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Time Tracking - Idle: 42s (Active: 0s)"))
        << "no active second without recent input";
}

// The activity test with real input: which seconds count as active.
TEST_F(IdleCheckTest, ActiveSecondsNeedRecentInputAndAKeyOrAMove)
{
    XTestInput input;
    ASSERT_TRUE(input.ok());
    input.move_to(600, 600);
    auto& window = offline_window();
    start_session();
    set_idle(0.3);

    const auto check = [&] {
        window.check_idle();
        return window.active_seconds();
    };
    EXPECT_EQ(check(), 1) << "the first test stores the position and counts";
    EXPECT_EQ(check(), 1) << "cursor still";
    input.move_to(610, 600);
    EXPECT_EQ(check(), 2) << "moved 10 px";
    input.move_to(612, 602);
    EXPECT_EQ(check(), 2) << "moved under 3 px";
    input.press_button(1, true);
    EXPECT_EQ(check(), 2) << "a held button without movement is no activity";
    input.press_button(1, false);
    input.press_shift(true);
    EXPECT_EQ(check(), 3) << "a key held at the moment of the test";
    input.press_shift(false);
    set_idle(2.0);
    input.move_to(700, 700);
    EXPECT_EQ(check(), 3) << "no input within the last two seconds";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Time Tracking - Idle: 2s (Active: 3s)"));
}

// A notice due while the idle dialog is open waits until it has closed: it
// never sits above the dialog and keeps its answer from taking effect.
TEST_F(IdleCheckTest, NoticesWaitUntilTheIdleDialogHasClosed)
{
    auto& window = offline_window();
    bool idle_dialog_open_under_box = false;
    int boxes = 0;
    ModernMessageBox::set_test_responder([&](ModernMessageBox& box) {
        ++boxes;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<IdleDialog*>(top) != nullptr && top->isVisible()) {
                idle_dialog_open_under_box = true;
            }
        }
        box.accept();
    });
    IdleDialog::set_test_responder([&](IdleDialog& dialog) {
        window.tell_screenshots_unavailable();
        // Everything due runs now: the notice's turn comes while the dialog is open.
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(dialog.resume_button(), Qt::LeftButton);
    });
    start_session();
    set_idle(301);
    window.check_idle();
    ModernMessageBox::set_test_responder({});

    EXPECT_TRUE(window.is_tracking()) << "\"START WORKING AGAIN\" took effect at once";
    ASSERT_TRUE(wait_until([&] { return boxes > 0; }));
    EXPECT_FALSE(idle_dialog_open_under_box);
    EXPECT_EQ(boxes, 1);
}

// An answer that reaches the idle dialog while the agent quits (the tray's
// "Quit" while it is open) starts no session. Run inside the application's
// loop, as in the agent, so quitting ends that loop.
TEST_F(IdleCheckTest, NothingStartsWhileQuitting)
{
    auto& window = offline_window();
    IdleDialog::set_test_responder([&](IdleDialog& dialog) {
        window.quit_application();
        QTest::mouseClick(dialog.resume_button(), Qt::LeftButton);
    });
    start_session();
    set_idle(301);
    QTimer::singleShot(0, &window, [&window] { window.check_idle(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(20000);
    ASSERT_EQ(QCoreApplication::exec(), 0);

    EXPECT_FALSE(window.is_tracking());
    QStringList actions;
    for (const StoredEntry& row : stored_entries()) {
        actions.append(row.action);
    }
    EXPECT_EQ(actions, (QStringList{QStringLiteral("start"), QStringLiteral("stop")}));
}

struct PolicyCase {
    const char* policy;
    const char* button; // "resume", "count" or "break"
    bool count_offered;
    const char* stopped_end; // where the stopped entry ends on the server
    const char* outcome;     // the dialog's line about the idle stretch
    const char* next_start;  // start of the entry the answer opened; nullptr: none
};

void PrintTo(const PolicyCase& c, std::ostream* os)
{
    *os << c.policy << "_" << c.button;
}

class IdlePolicy : public IdleCheckTest, public ::testing::WithParamInterface<PolicyCase> {};

// Each idle time policy against the fake server: where the stopped entry
// ends, what the dialog says and offers, and what its buttons start. The
// session starts at 09:00; the stop comes at 09:10 after 400 s without input,
// so the idle stretch began at 09:03:20.
TEST_P(IdlePolicy, EndsTheEntryAndOffersWhatThePolicySays)
{
    const PolicyCase c = GetParam();
    QJsonObject config = server().config();
    config[QStringLiteral("idle_time_policy")] = QString::fromLatin1(c.policy);
    server().set_config(config);
    auto& window = online_window();
    ASSERT_TRUE(wait_until([&] {
        return window.config().value(QStringLiteral("idle_time_policy")) ==
               QString::fromLatin1(c.policy);
    }));
    QString outcome;
    bool count_offered = false;
    IdleDialog::set_test_responder([&](IdleDialog& dialog) {
        outcome = dialog.outcome_label()->text();
        count_offered = dialog.count_button() != nullptr;
        const QString button = QString::fromLatin1(c.button);
        if (button == QStringLiteral("count") && dialog.count_button()) {
            QTest::mouseClick(dialog.count_button(), Qt::LeftButton);
        } else if (button == QStringLiteral("resume")) {
            QTest::mouseClick(dialog.resume_button(), Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog.break_button(), Qt::LeftButton);
        }
    });
    start_session();
    const std::optional<qint64> first = window.entry_id();
    ASSERT_TRUE(first);
    clock->advance_secs(600);
    set_idle(400);
    window.check_idle();

    EXPECT_EQ(count_offered, c.count_offered);
    EXPECT_EQ(outcome, QString::fromUtf8(c.outcome));
    EXPECT_EQ(server().entry(*first)->end_time, QString::fromLatin1(c.stopped_end));
    const QList<FakeEntry> entries = server().entries();
    if (c.next_start == nullptr) {
        EXPECT_EQ(entries.size(), 1);
        EXPECT_FALSE(window.is_tracking());
        return;
    }
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(window.is_tracking());
    EXPECT_EQ(entries[1].start_time, QString::fromLatin1(c.next_start));
    EXPECT_TRUE(entries[1].end_time.isEmpty()) << "the new session keeps running";
    EXPECT_EQ(entries[1].task_id,
              static_cast<qint64>(tracked_task.value(QStringLiteral("id")).toDouble()));
}

INSTANTIATE_TEST_SUITE_P(
    Policies, IdlePolicy,
    ::testing::Values(
        PolicyCase{"keep", "resume", false, "2026-12-20 09:10:00",
                   "The 6 min since 09:03 were counted as work.", "2026-12-20 09:10:00"},
        PolicyCase{"keep", "break", false, "2026-12-20 09:10:00",
                   "The 6 min since 09:03 were counted as work.", nullptr},
        PolicyCase{"ask", "count", true, "2026-12-20 09:03:20",
                   "The 6 min since 09:03 were not counted as work: the entry ends at 09:03.",
                   "2026-12-20 09:03:20"},
        PolicyCase{"ask", "resume", true, "2026-12-20 09:03:20",
                   "The 6 min since 09:03 were not counted as work: the entry ends at 09:03.",
                   "2026-12-20 09:10:00"},
        PolicyCase{"discard", "break", false, "2026-12-20 09:03:20",
                   "The 6 min since 09:03 were not counted as work: the entry ends at 09:03.",
                   nullptr},
        PolicyCase{"discard", "resume", false, "2026-12-20 09:03:20",
                   "The 6 min since 09:03 were not counted as work: the entry ends at 09:03.",
                   "2026-12-20 09:10:00"}),
    [](const auto& info) {
        return std::string(info.param.policy) + "_" + std::string(info.param.button);
    });

class UnremovableAwayTime : public IdleCheckTest, public ::testing::WithParamInterface<bool> {};

// Where the server keeps no recorded end (an older module), an idle stop
// cannot take the away time off the entry: the dialog says it stays counted,
// and offers no counting it back. Known from an earlier run (the store's
// answer), or learnt by this run's first replayed start.
TEST_P(UnremovableAwayTime, IsToldAsCounted)
{
    const bool learnt_now = GetParam();
    server().set_accepts_time_params(false);
    QJsonObject config = server().config();
    config[QStringLiteral("idle_time_policy")] = QStringLiteral("ask");
    server().set_config(config);
    if (!learnt_now) {
        OfflineDatabase store(store_path());
        store.set_kv(SyncWorker::module_key(*signed_in_client()), false);
    }
    auto& window = online_window();
    ASSERT_TRUE(wait_until([&] {
        return window.config().value(QStringLiteral("idle_time_policy")) == QStringLiteral("ask");
    }));
    if (learnt_now) {
        emit window.sync_worker().module_learnt(false);
        QCoreApplication::processEvents();
    }
    QString outcome;
    bool count_offered = true;
    IdleDialog::set_test_responder([&](IdleDialog& dialog) {
        outcome = dialog.outcome_label()->text();
        count_offered = dialog.count_button() != nullptr;
        QTest::mouseClick(dialog.break_button(), Qt::LeftButton);
    });
    start_session();
    const std::optional<qint64> entry = window.entry_id();
    ASSERT_TRUE(entry);
    clock->advance_secs(600);
    set_idle(400);
    window.check_idle();

    EXPECT_EQ(outcome, QStringLiteral("The server could not take the away time off: the 6 min "
                                      "since 09:03 stay counted as work."));
    EXPECT_FALSE(count_offered);
    EXPECT_EQ(server().entry(*entry)->end_time, QStringLiteral("2026-12-20 09:10:00"))
        << "the server ended the entry when the stop came, as the dialog says";
}

INSTANTIATE_TEST_SUITE_P(Known, UnremovableAwayTime, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("learnt_now") : std::string("from_the_store");
});

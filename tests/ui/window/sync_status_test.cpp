// The header's sync-state line, the tray tooltip and the signed-out bar,
// driven by the real sync worker against the fake server.
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/desktop/credential_store.h"
#include "ui/settings/settings_dialog.h"
#include "ui/window/data_loader.h"
#include "ui/window/notice_bar.h"
#include "ui/window/status_notices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace {

struct LineCase {
    int entries;
    int screenshots;
    int refused;
    const char* expected;
};

// Counts of 0, 1 and 2 of each kind read as English; refusals show beside
// what still waits.
TEST(SyncStateText, CountsReadAsEnglish)
{
    const QDateTime at(QDate(2026, 12, 20), QTime(9, 5));
    const LineCase cases[] = {
        {0, 0, 0, "Up to date \u00B7 09:05"},
        {1, 0, 0, "1 entry waiting"},
        {2, 0, 0, "2 entries waiting"},
        {0, 1, 0, "1 screenshot waiting"},
        {0, 2, 0, "2 screenshots waiting"},
        {1, 1, 0, "1 entry and 1 screenshot waiting"},
        {1, 3, 0, "1 entry and 3 screenshots waiting"},
        {2, 2, 0, "2 entries and 2 screenshots waiting"},
        {0, 0, 1, "1 item refused by the server \u2014 open Settings for details"},
        {0, 0, 2, "2 items refused by the server \u2014 open Settings for details"},
        {1, 0, 2,
         "1 entry waiting \u00B7 2 items refused by the server \u2014 open Settings for details"},
    };
    for (const LineCase& c : cases) {
        SyncSnapshot snapshot;
        snapshot.online = true;
        snapshot.entries_waiting = c.entries;
        snapshot.screenshots_waiting = c.screenshots;
        snapshot.refused = c.refused;
        snapshot.up_to_date_at = at;
        EXPECT_EQ(sync_state_text(snapshot), QString::fromUtf8(c.expected))
            << c.entries << " entries, " << c.screenshots << " screenshots, " << c.refused
            << " refused";
    }
}

// A store that cannot be written is never "Up to date".
TEST(SyncStateText, FailingStoreIsNotUpToDate)
{
    SyncSnapshot snapshot;
    snapshot.online = true;
    snapshot.up_to_date_at = QDateTime(QDate(2026, 12, 20), QTime(9, 5));
    snapshot.store_failing = true;
    EXPECT_EQ(sync_state_text(snapshot), QStringLiteral("Not saving on this computer"));
}

// On a server that does not keep offline times the line says so, and how
// much moved once something did, after whatever else it says.
TEST(SyncStateText, AServerThatDoesNotKeepOfflineTimesIsSaid)
{
    struct NoteCase {
        int entries;
        qint64 moved_seconds;
        const char* expected;
    };
    const NoteCase cases[] = {
        {0, 0,
         "Up to date \u00B7 09:05 \u00B7 This server does not keep offline times: work done "
         "offline is dated when it is sent"},
        {1, 40,
         "1 entry waiting \u00B7 This server does not keep offline times: 40 s of work done "
         "offline was dated when it was sent"},
        {0, 25 * 60 + 10,
         "Up to date \u00B7 09:05 \u00B7 This server does not keep offline times: 25 min of "
         "work done offline was dated when it was sent"},
        {0, 2 * 3600 + 5 * 60,
         "Up to date \u00B7 09:05 \u00B7 This server does not keep offline times: 2 h 05 min "
         "of work done offline was dated when it was sent"},
    };
    for (const NoteCase& c : cases) {
        SyncSnapshot snapshot;
        snapshot.online = true;
        snapshot.entries_waiting = c.entries;
        snapshot.up_to_date_at = QDateTime(QDate(2026, 12, 20), QTime(9, 5));
        snapshot.offline_seconds_moved = c.moved_seconds;
        EXPECT_EQ(sync_state_text(snapshot), QString::fromUtf8(c.expected)) << c.moved_seconds;
    }
}

const QString start_path = QStringLiteral("/api/time-tracking/start");
const QString sign_in_path = QStringLiteral("/web/session/authenticate");
constexpr int pass_wait_ms = 15000;

// Passes follow each other every 250 ms instead of 5 s: each step below waits
// for what the next pass shows, not for the pause.
class SyncStatusTest : public WindowFixture {
protected:
    SyncStatusTest() { SyncWorker::set_pause(std::chrono::milliseconds(250)); }
    ~SyncStatusTest() override { SyncWorker::set_pause(SyncWorker::default_pause); }

    QString line() { return named<QLabel>(QStringLiteral("SyncStateLine"))->text(); }
    NoticeBar* signed_out_bar() { return named<NoticeBar>(QStringLiteral("SignedOutBar")); }
    bool line_becomes(const QString& text)
    {
        return QTest::qWaitFor([&] { return line() == text; }, pass_wait_ms);
    }
    void queue_start(qint64 task_id)
    {
        window().db().add_entry(
            QStringLiteral("start"), QStringLiteral("local_1"),
            QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T08:00:00")},
                        {QStringLiteral("task_id"), task_id}},
            uid());
    }
    // Starts a session on the server, lets the server drop the session, and
    // stops: the stop is queued, since the UI thread never signs in.
    qint64 track_across_expiry()
    {
        // The first background load is over: only the sync worker signs in.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window().data_loader().isFinished(); }, 10000));
        const qint64 task = server().add_task(QStringLiteral("Design"), 0, {uid()});
        window().start_task_tracking(WindowFixture::task(task, QStringLiteral("Design")));
        EXPECT_TRUE(window().entry_id().has_value());
        const qint64 entry = window().entry_id().value_or(0);
        clock->advance_secs(600);
        server().expire_sessions();
        server().clear_requests();
        window().stop_tracking(false);
        EXPECT_TRUE(server().entry(entry)->end_time.isEmpty()) << "the stop should wait";
        return entry;
    }
};

// Offline, waiting, sending, up to date and refused, each as the worker's
// passes leave it; the tray tooltip says the same.
TEST_F(SyncStatusTest, LineFollowsTheQueue)
{
    {
        auto& offline = make_window(offline_client());
        EXPECT_EQ(line(), QStringLiteral("Offline"));
        EXPECT_EQ(offline.tray_icon()->toolTip(), QStringLiteral("Not tracking \u00B7 Offline"));
        destroy_window();
    }
    const qint64 task = server().add_task(QStringLiteral("Build"), 0, {uid()});
    // Refused twice: a refused replayed start is asked once more in the same pass.
    server().inject(start_path, FakeFault::odoo_error().repeat(2));
    server().inject(start_path, FakeFault::delay(2000));
    make_window(signed_in_client());
    queue_start(task);
    // The first replay is refused: the row waits for the next pass.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !server().requests_to(start_path).isEmpty(); }, pass_wait_ms));
    EXPECT_TRUE(line_becomes(QStringLiteral("1 entry waiting")));
    // The second is answered slowly: the line shows it on its way.
    EXPECT_TRUE(line_becomes(QStringLiteral("Sending\u2026")));
    EXPECT_TRUE(line_becomes(QStringLiteral("Up to date \u00B7 09:00")));
    EXPECT_EQ(window().tray_icon()->toolTip(),
              QStringLiteral("Not tracking \u00B7 Up to date \u00B7 09:00"));
    EXPECT_EQ(server().entries().size(), 1);

    // A row the server keeps refusing gets its own count.
    const qint64 row =
        window().db().add_entry(QStringLiteral("start"), QStringLiteral("local_2"),
                                QJsonObject{{QStringLiteral("task_id"), task}}, uid());
    for (int i = 0; i < OfflineDatabase::max_retries; ++i) {
        window().db().increment_retry(QueueTable::Entries, row);
    }
    EXPECT_TRUE(line_becomes(
        QStringLiteral("1 item refused by the server \u2014 open Settings for details")));
}

// A remembered password signs in again without the user: the queued stop
// reaches the server with its recorded end time.
TEST_F(SyncStatusTest, ExpiredSessionRecoversWithARememberedPassword)
{
    auto client = signed_in_client();
    client->allow_sign_in_again(true);
    make_window(std::move(client));
    const qint64 entry = track_across_expiry();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !server().entry(entry)->end_time.isEmpty(); }, pass_wait_ms));
    EXPECT_EQ(server().entry(entry)->end_time, QStringLiteral("2026-12-20 09:10:00"));
    EXPECT_EQ(server().requests_to(sign_in_path).size(), 1);
    ASSERT_NE(signed_out_bar(), nullptr);
    EXPECT_FALSE(signed_out_bar()->isVisible());
    EXPECT_TRUE(line_becomes(QStringLiteral("Up to date \u00B7 09:10")));
}

// Without one, the window asks in a bar; tracking goes on meanwhile, and the
// answer lets the queue drain.
TEST_F(SyncStatusTest, ExpiredSessionAsksForThePasswordInABar)
{
    auto& shown = make_window(signed_in_client());
    shown.show();
    const qint64 entry = track_across_expiry();
    EXPECT_TRUE(line_becomes(QStringLiteral("Signed out by the server")));
    ASSERT_NE(signed_out_bar(), nullptr);
    NoticeBar& bar = *signed_out_bar();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.message_label->text(), StatusNotices::signed_out_message);
    EXPECT_TRUE(bar.password_input->isVisible());
    EXPECT_TRUE(server().requests_to(sign_in_path).isEmpty());

    // A wrong password is refused in the bar; the right one drains the queue.
    QTest::keyClicks(bar.password_input, QStringLiteral("wrong"));
    QTest::keyClick(bar.password_input, Qt::Key_Return);
    EXPECT_EQ(bar.detail_label->text(), QStringLiteral("Signing in\u2026"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return bar.detail_label->text() ==
                   QStringLiteral("\u274C Login failed. Check credentials.");
        },
        pass_wait_ms));
    QTest::keyClicks(bar.password_input, QStringLiteral("demo"));
    QTest::mouseClick(bar.sign_in_button, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !server().entry(entry)->end_time.isEmpty(); }, pass_wait_ms));
    EXPECT_EQ(server().entry(entry)->end_time, QStringLiteral("2026-12-20 09:10:00"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar.isVisible(); }, pass_wait_ms));
}

} // namespace

// The worker's own write fails (a delivered row cannot be marked): the bar
// says what to do and the line stops saying "Up to date"; once the store
// writes again, the next pass clears both.
TEST_F(SyncStatusTest, StoreFailureBarSaysWhatToDoAndClearsOnceAWriteSucceeds)
{
    const qint64 task = server().add_task(QStringLiteral("Build"), 0, {uid()});
    make_window(signed_in_client());
    ASSERT_TRUE(line_becomes(QStringLiteral("Up to date \u00B7 09:00")));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(store_path().toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000); // the window's threads write too
    const auto exec = [&](const char* sql) {
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    exec("CREATE TRIGGER full_disk BEFORE UPDATE OF synced ON queued_entries "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    queue_start(task);

    auto* bar = named<NoticeBar>(QStringLiteral("WriteFailureBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isHidden(); }, pass_wait_ms));
    const QString folder = QDir::toNativeSeparators(QFileInfo(store_path()).absolutePath());
    EXPECT_TRUE(bar->message_label->text().endsWith(
        QStringLiteral("Free disk space or check permissions of ") + folder))
        << bar->message_label->text().toStdString();
    EXPECT_FALSE(line().startsWith(QStringLiteral("Up to date"))) << line().toStdString();

    exec("DROP TRIGGER full_disk");
    sqlite3_close(raw);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isHidden(); }, pass_wait_ms));
    EXPECT_TRUE(line_becomes(QStringLiteral("Up to date \u00B7 09:00")));
}

// Signing in again from the bar replaces a remembered password ("Remember me"
// was on) with the one the server accepted, and remembers none otherwise.
TEST_F(SyncStatusTest, BarSignInUpdatesTheRememberedPassword)
{
    const auto kept_password = [this]() -> std::optional<QString> {
        std::optional<std::optional<QString>> answer;
        CredentialStore().read(CredentialStore::password_entry, &window(),
                               [&](const std::optional<QString>& kept) { answer = kept; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        return answer.value_or(std::nullopt);
    };
    const std::optional<QString> before_cases[] = {QStringLiteral("old-password"), std::nullopt};
    for (const std::optional<QString>& before : before_cases) {
        SCOPED_TRACE(before.value_or(QStringLiteral("nothing remembered")).toStdString());
        if (before) {
            CredentialStore().write(CredentialStore::password_entry, *before);
        } else {
            CredentialStore().remove(CredentialStore::password_entry);
        }
        ASSERT_TRUE(CredentialStore::wait_until_idle(std::chrono::seconds(10)));
        make_window(signed_in_client()).show();
        const qint64 entry = track_across_expiry();
        ASSERT_TRUE(line_becomes(QStringLiteral("Signed out by the server")));
        NoticeBar& bar = *signed_out_bar();
        QTest::keyClicks(bar.password_input, QStringLiteral("demo"));
        QTest::keyClick(bar.password_input, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server().entry(entry)->end_time.isEmpty(); },
                                    pass_wait_ms));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bar.isVisible(); }, pass_wait_ms));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return kept_password() == (before ? QStringLiteral("demo") : before); }, 10000))
            << kept_password().value_or(QStringLiteral("none")).toStdString();
        destroy_window();
    }
}

// The rows the line counts as refused are listed in Settings; without any,
// Settings lists nothing.
TEST_F(SyncStatusTest, SettingsListTheRefusedRows)
{
    auto& window = make_window(offline_client());
    const auto listed = [&window] {
        QString text = QStringLiteral("<no list>");
        QTimer::singleShot(0, &window, [&text] {
            auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                text = QStringLiteral("<no settings>");
                return;
            }
            if (dialog->refused_label != nullptr) {
                text = dialog->refused_label->text();
            }
            dialog->reject();
        });
        window.show_settings();
        return text;
    };
    EXPECT_EQ(listed(), QStringLiteral("<no list>"));

    const qint64 row = window.db().add_entry(
        QStringLiteral("stop"), QStringLiteral("local_9"),
        QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T08:30:00")}},
        window.api().uid);
    for (int i = 0; i < OfflineDatabase::max_retries; ++i) {
        window.db().increment_retry(QueueTable::Entries, row);
    }
    const QString text = listed();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Refused by the server:\nEntry stop of 2026-12-20")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" \u2014 refused 10 times"))) << text.toStdString();
}

namespace {

// A session worked offline reaches a server that dates entries when it
// handles them: the window's bar, the sync-state line and the settings
// dialog say how much of the work was dated when it was sent.
TEST_F(SyncStatusTest, OfflineWorkDatedWhenSentIsToldHowMuch)
{
    server().set_accepts_time_params(false);
    server().set_recognises_repeats(false);
    const qint64 task = server().add_task(QStringLiteral("Build"), 0, {uid()});
    auto& window = make_window(signed_in_client());
    // 25 minutes worked, an hour ago, while offline.
    queue_start(task);
    window.db().add_entry(
        QStringLiteral("stop"), QStringLiteral("local_1"),
        QJsonObject{{QStringLiteral("timestamp"), QStringLiteral("2026-12-20T08:25:00")}}, uid());
    const QString told = QStringLiteral("25 min of work done offline was dated when it was sent");
    ASSERT_TRUE(QTest::qWaitFor([&] { return line().contains(told); }, pass_wait_ms))
        << line().toStdString();
    EXPECT_TRUE(line().contains(QStringLiteral("This server does not keep offline times: ") + told))
        << line().toStdString();

    auto* bar = named<NoticeBar>(QStringLiteral("SessionNoticeBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->detail_label->text() == told; }, pass_wait_ms))
        << bar->detail_label->text().toStdString();
    EXPECT_EQ(bar->message_label->text(), SyncWorker::offline_times_not_kept_message);

    QString note = QStringLiteral("<no note>");
    QTimer::singleShot(0, &window, [&note] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            if (dialog->server_note_label != nullptr) {
                note = dialog->server_note_label->text();
            }
            dialog->reject();
        }
    });
    window.show_settings();
    EXPECT_EQ(note, QStringLiteral("This server does not keep offline times: ") + told);
}

// A server that ends entries when their stop arrives pays a sleep: the stop
// at the wake says how long the computer slept.
TEST_F(SyncStatusTest, ASleepPaidByAServerThatIgnoresEndTimesIsSaid)
{
    server().set_accepts_time_params(false);
    server().set_recognises_repeats(false);
    const qint64 task = server().add_task(QStringLiteral("Build"), 0, {uid()});
    auto& window = make_window(signed_in_client());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.data_loader().isFinished(); }, 10000));
    window.start_task_tracking(WindowFixture::task(task, QStringLiteral("Build")));
    ASSERT_TRUE(window.entry_id().has_value());
    auto* bar = named<NoticeBar>(QStringLiteral("SessionNoticeBar"));
    ASSERT_NE(bar, nullptr);
    const QString told = QStringLiteral("This server does not keep offline times: the 5 min the "
                                        "computer slept were counted as work");

    // Unknown whether the server keeps recorded times: nothing to say.
    clock->advance_secs(300);
    window.check_sleep_state();
    EXPECT_FALSE(window.is_tracking());
    EXPECT_NE(bar->message_label->text(), told);

    window.db().set_kv(SyncWorker::module_key(window.api()), false);
    window.start_task_tracking(WindowFixture::task(task, QStringLiteral("Build")));
    ASSERT_TRUE(window.is_tracking());
    clock->advance_secs(300);
    window.check_sleep_state();
    EXPECT_FALSE(window.is_tracking());
    EXPECT_EQ(bar->message_label->text(), told);
}

} // namespace

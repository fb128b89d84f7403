#include "tests/ui/window/window_fixture.h"

#include "store/database/offline_database.h"
#include "tests/support/fake_desktop.h"
#include "ui/widgets/modern_message_box.h"

#include <cstdlib>
#include <ctime>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTest>
#include <sqlite3.h>

namespace {

std::optional<QByteArray> saved_tz;
bool tz_changed = false;

void clear_settings()
{
    for (const char* group : {"AgentConfig", "Auth", "Location"}) {
        QSettings settings(QStringLiteral("QuorvelClone"), QLatin1String(group));
        settings.clear();
    }
}

} // namespace

void WindowFixture::set_time_zone(const QByteArray& tz)
{
    if (!tz_changed) {
        saved_tz = qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
        tz_changed = true;
    }
    qputenv("TZ", tz);
    tzset();
}

namespace {

// Settings of this test program live in a folder of its own, so test
// programs running side by side never see each other's values.
void isolate_settings()
{
    static QTemporaryDir folder;
    static const bool done = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)done;
}

} // namespace

void WindowFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    isolate_settings();
    set_time_zone("UTC");
    qputenv("LOCALAPPDATA", temp.path().toUtf8());
    clear_settings();
    // The location lookup of a screenshot must never leave the machine.
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location"))
        .setValue(QStringLiteral("service_url"),
                  QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()));

    clock.emplace(QDateTime(QDate(2026, 12, 20), QTime(9, 0, 0)));

    FakeDesktopProbes& probes = fake_desktop();
    probes.idle_seconds = [] { return 0.5; };
    probes.active_window = [] { return WindowDescription{"Editor", "editor"}; };
    probes.open_windows = [] { return std::vector<WindowDescription>{{"Editor", "editor"}}; };
    probes.set_startup = [](bool) { return true; };
}

void WindowFixture::TearDown()
{
    destroy_window();
    ModernMessageBox::set_test_responder({});
    server_.reset();
    clock.reset();
    fake_desktop() = FakeDesktopProbes{};
    clear_settings();
    if (tz_changed) {
        if (saved_tz) {
            qputenv("TZ", *saved_tz);
        } else {
            qunsetenv("TZ");
        }
        tzset();
        tz_changed = false;
    }
}

FakeOdooServer& WindowFixture::server()
{
    if (!server_) {
        server_ = std::make_unique<FakeOdooServer>();
        uid_ = server_->add_user(QStringLiteral("demo"), QStringLiteral("demo"),
                                 QStringLiteral("Demo User"));
    }
    return *server_;
}

std::unique_ptr<OdooAPI> WindowFixture::signed_in_client()
{
    auto client = std::make_unique<OdooAPI>(server().url(), QStringLiteral("demo"),
                                            QStringLiteral("demo"), QStringLiteral("odoo"));
    EXPECT_TRUE(client->authenticate());
    client->is_online = true;
    return client;
}

std::unique_ptr<OdooAPI> WindowFixture::offline_client(qint64 uid)
{
    auto client = std::make_unique<OdooAPI>(
        QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()),
        QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("odoo"));
    client->uid = uid;
    client->is_online = false;
    return client;
}

QString WindowFixture::store_path() const
{
    return temp.filePath(QStringLiteral("time_tracking_offline.db"));
}

TimeTrackingMainWindow& WindowFixture::make_window(std::unique_ptr<OdooAPI> client)
{
    return make_window(std::move(client), store_path());
}

TimeTrackingMainWindow& WindowFixture::make_window(std::unique_ptr<OdooAPI> client,
                                                   const QString& path)
{
    auto store = std::make_unique<OfflineDatabase>(path);
    window_ = std::make_unique<TimeTrackingMainWindow>(std::move(client), std::move(store));
    return *window_;
}

void WindowFixture::count_active_seconds(TimeTrackingMainWindow& window, qint64 seconds)
{
    for (qint64 i = 0; i < seconds; ++i) {
        window.tracking().count_active_second();
    }
}

void WindowFixture::finish_ticks(TimeTrackingMainWindow& window)
{
    QDeadlineTimer bound(30000);
    while (window.screenshots_awaited() > 0 && !bound.hasExpired()) {
        QTest::qWait(5);
    }
    EXPECT_EQ(window.screenshots_awaited(), 0) << "every tick ends with its picture";
}

QWidget* WindowFixture::control(const QString& accessible_name)
{
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (widget->accessibleName() == accessible_name) {
            return widget;
        }
    }
    return nullptr;
}

void WindowFixture::destroy_window()
{
    if (window_) {
        window_->hide();
        window_.reset();
    }
}

void WindowFixture::answer_boxes(bool yes)
{
    ModernMessageBox::set_test_responder([this, yes](ModernMessageBox& box) {
        boxes_seen.append(box.title_text() % QLatin1Char('|') % box.message_text());
        box.done(yes ? QDialog::Accepted : QDialog::Rejected);
    });
}

void WindowFixture::cache_tasks(const QJsonArray& tasks, qint64 user)
{
    OfflineDatabase store(store_path());
    store.set_kv(QStringLiteral("tasks_") % QString::number(user), tasks);
}

QJsonObject WindowFixture::task(qint64 id, const QString& name, qint64 project_id,
                                const QString& project)
{
    QJsonObject record{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    record[QStringLiteral("project_id")] =
        project.isEmpty() ? QJsonValue(false) : QJsonValue(QJsonArray{project_id, project});
    return record;
}

QList<StoredEntry> WindowFixture::stored_entries() const
{
    return read_stored_entries(store_path());
}

int WindowFixture::stored_screenshot_count() const
{
    sqlite3* handle = nullptr;
    int count = -1;
    if (sqlite3_open_v2(store_path().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM queued_screenshots", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return count;
}

// The file the store makes and the files it must keep reading: columns and
// types, stored forms, migrations of older files, and files it cannot use.
#include "store/database/store_sql.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>
#include <utility>

namespace {

class StoreSchemaTest : public StoreFixture, public ::testing::Test {};

QStringList columns_of(RawDb& raw, const QString& table)
{
    QStringList out;
    for (const QVariantList& c :
         raw.rows(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"))) {
        // name type notnull default pk
        out.append(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(c[1].toString(), c[2].toString(), c[3].toString(),
                            c[4].isNull() ? QStringLiteral("-") : c[4].toString(),
                            c[5].toString()));
    }
    return out;
}

TEST_F(StoreSchemaTest, NewFileHasTheThreeTablesInColumnOrderWithoutDefaults)
{
    RawDb raw(path);
    EXPECT_EQ(
        columns_of(raw, QStringLiteral("queued_entries")),
        (QStringList{
            QStringLiteral("id INTEGER 1 - 1"), QStringLiteral("action VARCHAR(50) 0 - 0"),
            QStringLiteral("local_entry_id VARCHAR(100) 0 - 0"),
            QStringLiteral("server_entry_id INTEGER 0 - 0"),
            QStringLiteral("timestamp DATETIME 0 - 0"), QStringLiteral("data TEXT 0 - 0"),
            QStringLiteral("synced BOOLEAN 0 - 0"), QStringLiteral("retry_count INTEGER 0 - 0"),
            QStringLiteral("created_at DATETIME 0 - 0"), QStringLiteral("user_id INTEGER 0 - 0")}));
    EXPECT_EQ(
        columns_of(raw, QStringLiteral("queued_screenshots")),
        (QStringList{
            QStringLiteral("id INTEGER 1 - 1"), QStringLiteral("local_entry_id VARCHAR(100) 0 - 0"),
            QStringLiteral("server_entry_id INTEGER 0 - 0"),
            QStringLiteral("image_data BLOB 0 - 0"), QStringLiteral("meta_data TEXT 0 - 0"),
            QStringLiteral("captured_at DATETIME 0 - 0"), QStringLiteral("synced BOOLEAN 0 - 0"),
            QStringLiteral("retry_count INTEGER 0 - 0"),
            QStringLiteral("created_at DATETIME 0 - 0"), QStringLiteral("user_id INTEGER 0 - 0")}));
    EXPECT_EQ(
        columns_of(raw, QStringLiteral("kv_store")),
        (QStringList{QStringLiteral("key VARCHAR(255) 1 - 1"), QStringLiteral("value TEXT 0 - 0"),
                     QStringLiteral("updated_at DATETIME 0 - 0")}));
    EXPECT_EQ(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

// Today's queries and the pending reads stay flat as a year of rows piles up:
// none of them reads a queue table from end to end.
TEST_F(StoreSchemaTest, TodayQueriesAndPendingReadsSearchRatherThanScan)
{
    RawDb raw(path);
    const std::pair<const char*, const char*> queries[] = {
        {"pending_entries", store_sql::pending_entries},
        {"pending_screenshots", store_sql::pending_screenshots},
        {"ready_entries", store_sql::ready_entries},
        {"ready_screenshots", store_sql::ready_screenshots},
        {"count_pending_entries", store_sql::count_pending_entries},
        {"count_pending_screenshots", store_sql::count_pending_screenshots},
        {"pending_stop_of", store_sql::pending_stop_of},
        {"find_start_entry", store_sql::find_start_entry},
        {"next_start_after", store_sql::next_start_after},
        {"recent_screenshots", store_sql::recent_screenshots},
        {"today_entries", store_sql::today_entries},
        {"today_starts", store_sql::today_starts},
        {"pending_previews", store_sql::pending_previews},
        {"recent_previews", store_sql::recent_previews},
    };
    for (const auto& [name, sql] : queries) {
        for (const QVariantList& step :
             raw.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(sql))) {
            const QString detail = step.value(3).toString();
            // A scan of json_each walks a parameter's list, not a table.
            const bool scans_a_table = detail.startsWith(QStringLiteral("SCAN ")) &&
                                       !detail.contains(QStringLiteral("VIRTUAL TABLE"));
            EXPECT_FALSE(scans_a_table) << name << ": " << qPrintable(detail);
        }
    }
}

// The sync-state line counts the pending rows on the UI thread: an index
// holds every column the counts read, so no row (and no image behind it) is
// read, however many screenshots wait.
TEST_F(StoreSchemaTest, PendingCountsReadOnlyAnIndex)
{
    RawDb raw(path);
    for (const char* sql :
         {store_sql::count_pending_entries, store_sql::count_pending_screenshots}) {
        const QList<QVariantList> plan =
            raw.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(sql));
        ASSERT_FALSE(plan.isEmpty()) << sql;
        for (const QVariantList& step : plan) {
            EXPECT_TRUE(step.value(3).toString().contains(QStringLiteral("COVERING INDEX")))
                << sql << ": " << qPrintable(step.value(3).toString());
        }
    }
}

// Images read for the gallery or an upload pass through SQLite's page cache:
// reading many megabytes of them leaves the store holding a small, bounded
// cache, not a copy of what it read.
TEST_F(StoreSchemaTest, ReadingImagesKeepsTheCacheSmall)
{
    constexpr int shots = 40;
    const QByteArray image(256 * 1024, 'j');
    QList<qint64> ids;
    for (int i = 0; i < shots; ++i) {
        ids.append(db->add_screenshot(QStringLiteral("local_1"), image, {}, 7));
    }
    OfflineDatabase reader(path);
    const sqlite3_int64 before = sqlite3_memory_used();
    for (const qint64 id : ids) {
        ASSERT_EQ(reader.get_screenshot_image(id).value_or(QByteArray()).size(), image.size());
    }
    const sqlite3_int64 held = sqlite3_memory_used() - before;
    EXPECT_LT(held, qint64{shots} * image.size() / 4)
        << "SQLite holds " << held << " bytes after reading " << shots * image.size();
}

TEST_F(StoreSchemaTest, OpeningANewFileLogsOnlyTheInitializedLine)
{
    const QString other = dir.filePath(QStringLiteral("second.db"));
    LogCapture log;
    OfflineDatabase second(other);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, QStringLiteral("agent_offline"));
    EXPECT_EQ(log.lines()[0].type, QtInfoMsg);
    EXPECT_EQ(log.lines()[0].message, QStringLiteral("Offline database initialized: ") + other);
}

TEST_F(StoreSchemaTest, RowsAreStoredInTheirSpecifiedForms)
{
    clock->set(local(2026, 3, 10, 9, 15, 42, 0));
    const qint64 start = db->add_entry(QStringLiteral("start"), QStringLiteral("local_1"),
                                       QJsonObject{{QStringLiteral("task_id"), 5}}, 7, true, 900);
    clock->set(local(2026, 3, 10, 9, 15, 43, 120));
    const QByteArray jpeg("\xff\xd8\x00\x01\xff\xd9", 6); // embedded NUL kept
    const qint64 shot = db->add_screenshot(
        std::nullopt, jpeg, QJsonObject{{QStringLiteral("app"), QStringLiteral("é")}});

    RawDb raw(path);
    const QVariantList e =
        raw.rows(QStringLiteral("SELECT action, local_entry_id, server_entry_id, timestamp, data, "
                                "synced, typeof(synced), retry_count, created_at, user_id FROM "
                                "queued_entries WHERE id = %1")
                     .arg(start))
            .value(0);
    ASSERT_EQ(e.size(), 10);
    EXPECT_EQ(e[0].toString(), QStringLiteral("start"));
    EXPECT_EQ(e[1].toString(), QStringLiteral("local_1"));
    EXPECT_EQ(e[2].toLongLong(), 900);
    EXPECT_EQ(e[3].toString(), QStringLiteral("2026-03-10 09:15:42.000000"));
    EXPECT_EQ(QJsonDocument::fromJson(e[4].toString().toUtf8()).object(),
              (QJsonObject{{QStringLiteral("task_id"), 5}}));
    EXPECT_EQ(e[5].toLongLong(), 1);
    EXPECT_EQ(e[6].toString(), QStringLiteral("integer"));
    EXPECT_EQ(e[7].toLongLong(), 0);
    EXPECT_EQ(e[8].toString(), e[3].toString());
    EXPECT_EQ(e[9].toLongLong(), 7);

    const QVariantList s =
        raw.rows(QStringLiteral("SELECT local_entry_id, server_entry_id, image_data, "
                                "typeof(image_data), meta_data, captured_at, synced, retry_count, "
                                "created_at, user_id FROM queued_screenshots WHERE id = %1")
                     .arg(shot))
            .value(0);
    ASSERT_EQ(s.size(), 10);
    EXPECT_TRUE(s[0].isNull());
    EXPECT_TRUE(s[1].isNull());
    EXPECT_EQ(s[2].toByteArray(), jpeg);
    EXPECT_EQ(s[3].toString(), QStringLiteral("blob"));
    EXPECT_EQ(
        QJsonDocument::fromJson(s[4].toString().toUtf8()).object().value(QStringLiteral("app")),
        QJsonValue(QStringLiteral("é")));
    EXPECT_EQ(s[5].toString(), QStringLiteral("2026-03-10 09:15:43.120000"));
    EXPECT_EQ(s[6].toLongLong(), 0);
    EXPECT_EQ(s[7].toLongLong(), 0);
    EXPECT_EQ(s[8].toString(), s[5].toString());
    EXPECT_TRUE(s[9].isNull());
}

TEST_F(StoreSchemaTest, RowsComeBackAsCopiesOfEveryColumn)
{
    clock->set(local(2026, 3, 10, 9, 0, 0, 250));
    const qint64 id = db->add_entry(QStringLiteral("stop"), QStringLiteral("local_9"),
                                    QJsonObject{{QStringLiteral("productivity"), 40}}, 3);
    db->increment_retry(QueueTable::Entries, id);
    const QList<QueuedEntry> pending = db->get_pending_entries();
    db.reset(); // the copies outlive the store
    ASSERT_EQ(pending.size(), 1);
    const QueuedEntry& row = pending[0];
    EXPECT_EQ(row.id, id);
    EXPECT_EQ(row.action, QStringLiteral("stop"));
    EXPECT_EQ(row.local_entry_id, QStringLiteral("local_9"));
    EXPECT_FALSE(row.server_entry_id);
    EXPECT_EQ(row.timestamp, local(2026, 3, 10, 9, 0, 0, 250));
    EXPECT_EQ(row.created_at, row.timestamp);
    EXPECT_EQ(QJsonDocument::fromJson(row.data->toUtf8()).object(),
              (QJsonObject{{QStringLiteral("productivity"), 40}}));
    EXPECT_FALSE(row.synced);
    EXPECT_EQ(row.retry_count, 1);
    EXPECT_EQ(row.user_id, 3);
}

// Tables as another program declares them (column for column as specified,
// no indexes, its own text forms), with rows it wrote.
const char* foreign_schema = R"(
CREATE TABLE queued_entries (
    id INTEGER NOT NULL, action VARCHAR(50), local_entry_id VARCHAR(100),
    server_entry_id INTEGER, timestamp DATETIME, data TEXT, synced BOOLEAN,
    retry_count INTEGER, created_at DATETIME, user_id INTEGER, PRIMARY KEY (id));
CREATE TABLE queued_screenshots (
    id INTEGER NOT NULL, local_entry_id VARCHAR(100), server_entry_id INTEGER,
    image_data BLOB, meta_data TEXT, captured_at DATETIME, synced BOOLEAN,
    retry_count INTEGER, created_at DATETIME, user_id INTEGER, PRIMARY KEY (id));
CREATE TABLE kv_store (key VARCHAR(255) NOT NULL, value TEXT, updated_at DATETIME,
    PRIMARY KEY (key));
INSERT INTO queued_entries VALUES
    (1, 'start', 'local_100', NULL, '2026-03-10 09:00:00.000000',
     '{"timestamp": "2026-03-10T09:00:00", "task_id": 4, "project_id": 2}', 0, 0,
     '2026-03-10 09:00:00.000000', 7),
    (2, 'stop', 'local_100', NULL, '2026-03-10 09:45:00.500000',
     '{"timestamp": "2026-03-10T09:45:00.500000", "duration": 2700, "productivity": 80}', 0, 0,
     '2026-03-10 09:45:00.500000', 7);
INSERT INTO queued_screenshots VALUES
    (1, 'local_100', NULL, X'FFD8FFD9', '{"active_window": "Editor"}',
     '2026-03-10 09:10:00.000000', 0, 0, '2026-03-10 09:10:00.000000', 7);
INSERT INTO kv_store VALUES ('tasks_7', '[{"id": 4, "name": "Write", "project_id": [2, "P"]}]',
     '2026-03-10 08:00:00.000000');
)";

// The same store before user_id existed.
const char* old_schema = R"(
CREATE TABLE queued_entries (
    id INTEGER NOT NULL, action VARCHAR(50), local_entry_id VARCHAR(100),
    server_entry_id INTEGER, timestamp DATETIME, data TEXT, synced BOOLEAN,
    retry_count INTEGER, created_at DATETIME, PRIMARY KEY (id));
CREATE TABLE queued_screenshots (
    id INTEGER NOT NULL, local_entry_id VARCHAR(100), server_entry_id INTEGER,
    image_data BLOB, meta_data TEXT, captured_at DATETIME, synced BOOLEAN,
    retry_count INTEGER, created_at DATETIME, PRIMARY KEY (id));
CREATE TABLE kv_store (key VARCHAR(255) NOT NULL, value TEXT, updated_at DATETIME,
    PRIMARY KEY (key));
INSERT INTO queued_entries VALUES
    (1, 'start', 'local_100', NULL, '2026-03-10 09:00:00.000000', '{"task_id": 4}', 0, 0,
     '2026-03-10 09:00:00.000000'),
    (2, 'stop', 'local_100', NULL, '2026-03-10 09:30:00.000000', '{"productivity": 10}', 0, 0,
     '2026-03-10 09:30:00.000000');
INSERT INTO queued_screenshots VALUES
    (1, 'local_100', NULL, X'FFD8FFD9', '{}', '2026-03-10 09:10:00.000000', 0, 0,
     '2026-03-10 09:10:00.000000');
)";

class ForeignFileTest : public ::testing::Test {
protected:
    void make(const char* sql)
    {
        path = dir.filePath(QStringLiteral("foreign.db"));
        RawDb raw(path);
        raw.exec(QString::fromUtf8(sql));
    }
    QTemporaryDir dir;
    QString path;
    agent_clock::ManualClock clock{StoreFixture::local(2026, 3, 10, 10, 0)};
};

TEST_F(ForeignFileTest, TablesMadeByAnotherProgramOpenAndAnswer)
{
    make(foreign_schema);
    OfflineDatabase db(path);
    EXPECT_EQ(db.get_today_duration(7), 45 * 60);
    EXPECT_EQ(db.get_task_duration_today(4, 7), 45 * 60);
    EXPECT_EQ(db.get_pending_entries(10, 7).size(), 2);
    ASSERT_TRUE(db.find_start_entry(QStringLiteral("local_100")));
    EXPECT_EQ(db.find_start_entry(QStringLiteral("local_100"))->id, 1);
    const QList<QueuedScreenshot> shots = db.get_recent_screenshots(60, 7);
    ASSERT_EQ(shots.size(), 1);
    EXPECT_EQ(shots[0].image_data, QByteArray("\xff\xd8\xff\xd9"));
    ASSERT_TRUE(db.get_kv(QStringLiteral("tasks_7")));
    EXPECT_EQ(db.get_kv(QStringLiteral("tasks_7"))->toArray().size(), 1);
    // New rows continue the foreign row ids.
    EXPECT_EQ(db.add_entry(QStringLiteral("start"), QStringLiteral("local_200"), {}, 7), 3);
}

TEST_F(ForeignFileTest, OlderFileGainsUserIdAndItsRowsDropOutOfUserFilters)
{
    make(old_schema);
    {
        LogCapture log;
        OfflineDatabase db(path);
        // The migrations succeed here; nothing but the opening line is logged.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(db.get_today_duration(), 30 * 60);
        EXPECT_EQ(db.get_today_duration(7), 0);
        EXPECT_EQ(db.get_today_duration(0), 30 * 60);
        EXPECT_EQ(db.get_recent_screenshots(60, 7).size(), 0);
        EXPECT_EQ(db.get_recent_screenshots(60).size(), 1);
        // Pending rows with NULL user_id belong to whoever is signed in.
        EXPECT_EQ(db.get_pending_entries(10, 7).size(), 2);
        EXPECT_EQ(db.get_pending_screenshots(5, 7).size(), 1);
        db.add_entry(QStringLiteral("start"), QStringLiteral("local_300"), {}, 7);
    }
    RawDb raw(path);
    EXPECT_EQ(raw.rows(QStringLiteral("PRAGMA table_info(queued_entries)")).last()[1].toString(),
              QStringLiteral("user_id"));
    EXPECT_EQ(
        raw.rows(QStringLiteral("PRAGMA table_info(queued_screenshots)")).last()[1].toString(),
        QStringLiteral("user_id"));
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM queued_entries WHERE user_id IS NULL"))
                  .toInt(),
              2);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT user_id FROM queued_entries WHERE id = 3")).toInt(),
              7);
}

struct NotOursCase {
    const char* name;
    const char* sql; // the file another program made
};

void PrintTo(const NotOursCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotOurStore : public ForeignFileTest, public ::testing::WithParamInterface<NotOursCase> {};

TEST_P(NotOurStore, IsRefusedBeforeAnythingIsWrittenToIt)
{
    make(GetParam().sql);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    try {
        OfflineDatabase db(path);
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(path)) << error.what();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the file was changed";
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(QFile::exists(path + QLatin1String(suffix))) << suffix;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotOurStore,
    ::testing::Values(
        NotOursCase{"another_programs_schema",
                    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT, title TEXT);"
                    "INSERT INTO moz_places VALUES (1, 'https://example.org', 'Example');"},
        NotOursCase{"queue_table_of_other_columns",
                    "CREATE TABLE queued_entries (id INTEGER PRIMARY KEY, payload TEXT);"
                    "INSERT INTO queued_entries VALUES (1, 'x');"},
        NotOursCase{"key_value_table_of_other_columns",
                    "CREATE TABLE kv_store (k TEXT PRIMARY KEY, v TEXT);"
                    "INSERT INTO kv_store VALUES ('a', 'b');"},
        NotOursCase{"screenshots_table_without_images",
                    "CREATE TABLE queued_screenshots (id INTEGER PRIMARY KEY, local_entry_id TEXT,"
                    " server_entry_id INTEGER, meta_data TEXT, captured_at DATETIME,"
                    " synced BOOLEAN, retry_count INTEGER, created_at DATETIME);"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForeignFileTest, AnEmptyFileBecomesTheStore)
{
    path = dir.filePath(QStringLiteral("empty.db"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    OfflineDatabase db(path);
    EXPECT_EQ(db.add_entry(QStringLiteral("start"), QStringLiteral("local_1"), {}, 7), 1);
}

TEST(StoreOpenFailureTest, UnusableFilesAreReportedNotCrashedOn)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    const QString truncated = dir.filePath(QStringLiteral("truncated.db"));
    {
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\xff'));
    }
    const QString folder = dir.filePath(QStringLiteral("a_folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing_parent = dir.filePath(QStringLiteral("no/such/dir/x.db"));

    for (const QString& path : {garbage, truncated, folder, missing_parent}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(OfflineDatabase db(path), StoreError);
    }
    // The garbage file is left as it was.
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(8192, 'x'));
}

// get_app_data_path and the default store location follow LOCALAPPDATA.
class DataPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_local_ = qgetenv("LOCALAPPDATA");
        had_local_ = qEnvironmentVariableIsSet("LOCALAPPDATA");
        saved_home_ = qgetenv("HOME");
        saved_cwd_ = QDir::currentPath();
        qputenv("HOME", home.path().toUtf8());
    }
    void TearDown() override
    {
        if (had_local_) {
            qputenv("LOCALAPPDATA", saved_local_);
        } else {
            qunsetenv("LOCALAPPDATA");
        }
        qputenv("HOME", saved_home_);
        QDir::setCurrent(saved_cwd_);
    }
    QTemporaryDir local;
    QTemporaryDir home;

private:
    QByteArray saved_local_;
    QByteArray saved_home_;
    bool had_local_ = false;
    QString saved_cwd_;
};

TEST_F(DataPathTest, FolderFollowsLocalAppDataElseHomeElseTheBareName)
{
    const QString name = QStringLiteral("time_tracking_offline.db");
    qputenv("LOCALAPPDATA", local.path().toUtf8());
    EXPECT_EQ(get_app_data_path(name), local.path() + QStringLiteral("/TimeTrackingAgent/") + name);
    EXPECT_TRUE(QDir(local.path() + QStringLiteral("/TimeTrackingAgent")).exists());

    for (bool unset : {true, false}) {
        if (unset) {
            qunsetenv("LOCALAPPDATA");
        } else {
            qputenv("LOCALAPPDATA", QByteArray());
        }
        EXPECT_EQ(get_app_data_path(name),
                  home.path() + QStringLiteral("/TimeTrackingAgent/") + name);
    }

    // A file where the folder would go: the folder cannot be made.
    const QString blocker = local.filePath(QStringLiteral("blocked"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("LOCALAPPDATA", blocker.toUtf8());
    EXPECT_EQ(get_app_data_path(name), name);
}

TEST_F(DataPathTest, DefaultStoreIsTheOfflineFileInTheDataFolder)
{
    agent_clock::ManualClock clock(StoreFixture::local(2026, 3, 10, 9, 0));
    qputenv("LOCALAPPDATA", local.path().toUtf8());
    {
        OfflineDatabase db;
        EXPECT_EQ(db.path(),
                  local.path() + QStringLiteral("/TimeTrackingAgent/time_tracking_offline.db"));
        db.add_entry(QStringLiteral("start"), QStringLiteral("local_1"), {});
    }
    EXPECT_TRUE(QFile::exists(local.path() +
                              QStringLiteral("/TimeTrackingAgent/time_tracking_offline.db")));

    // Folder not creatable: the file lands in the working directory.
    const QString blocker = local.filePath(QStringLiteral("blocked"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("LOCALAPPDATA", blocker.toUtf8());
    QTemporaryDir cwd;
    QDir::setCurrent(cwd.path());
    {
        OfflineDatabase db;
        EXPECT_EQ(db.path(), QStringLiteral("time_tracking_offline.db"));
    }
    EXPECT_TRUE(QFile::exists(cwd.filePath(QStringLiteral("time_tracking_offline.db"))));
}

} // namespace

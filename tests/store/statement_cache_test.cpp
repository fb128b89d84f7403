// Statements kept for reuse behave as freshly prepared ones: no values, no
// open read and no stale plan carried over, and nothing kept past the close.
#include "store/database/offline_database.h"
#include "store/database/sqlite_statement.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("cache.db")).toStdString();
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db_), SQLITE_OK);
        sqlite_exec(db_, "PRAGMA journal_mode=WAL");
        sqlite_exec(db_, "CREATE TABLE t (a TEXT)");
        sqlite_exec(db_, "INSERT INTO t VALUES ('x'), ('y'), ('z')");
        cache_.attach(db_);
    }
    void TearDown() override
    {
        cache_.clear();
        sqlite3_close(db_);
    }

    QTemporaryDir dir_;
    std::string path_;
    sqlite3* db_ = nullptr;
    StatementCache cache_;
};

int count_where_null(StatementCache& cache)
{
    SqliteStatement query(cache, "SELECT count(*) FROM t WHERE a IS ?1");
    query.step();
    return static_cast<int>(query.int64(0));
}

TEST_F(StatementCacheTest, AKeptStatementCarriesNoValuesAndNoOpenRead)
{
    {
        SqliteStatement query(cache_, "SELECT count(*) FROM t WHERE a IS ?1");
        query.bind(1, QStringLiteral("x"));
        ASSERT_TRUE(query.step());
        EXPECT_EQ(query.int64(0), 1);
    }
    EXPECT_EQ(cache_.size(), 1u);
    EXPECT_EQ(count_where_null(cache_), 0) << "the value of the earlier use was cleared";

    // A read stopped after its first row: kept unreset, it would hold the
    // file's read snapshot and no other connection could truncate the log.
    {
        SqliteStatement rows(cache_, "SELECT a FROM t");
        ASSERT_TRUE(rows.step());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    sqlite_exec(other, "INSERT INTO t VALUES ('w')");
    int log_frames = -1;
    int checkpointed = -1;
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(other, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log_frames,
                                        &checkpointed),
              SQLITE_OK);
    sqlite3_close(other);
    SqliteStatement count(cache_, "SELECT count(*) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.int64(0), 4) << "the next use reads the file as it is now";
}

TEST_F(StatementCacheTest, TheSameTextInUseTwiceAndAfterASchemaChange)
{
    {
        SqliteStatement outer(cache_, "SELECT a FROM t ORDER BY a");
        ASSERT_TRUE(outer.step());
        SqliteStatement inner(cache_, "SELECT a FROM t ORDER BY a");
        ASSERT_TRUE(inner.step());
        ASSERT_TRUE(inner.step());
        EXPECT_EQ(inner.optional_text(0), QStringLiteral("y"));
        EXPECT_EQ(outer.optional_text(0), QStringLiteral("x")) << "each use has its own cursor";
    }
    EXPECT_EQ(cache_.size(), 1u) << "one of the two is kept";

    {
        SqliteStatement all(cache_, "SELECT * FROM t");
        ASSERT_TRUE(all.step());
    }
    sqlite_exec(db_, "ALTER TABLE t ADD COLUMN b INTEGER DEFAULT 7");
    SqliteStatement all(cache_, "SELECT * FROM t");
    ASSERT_TRUE(all.step());
    EXPECT_EQ(all.int64(1), 7) << "a kept statement follows the new table";
}

TEST_F(StatementCacheTest, ATransactionOfKeptStatementsRollsBackUnlessCommitted)
{
    {
        SqliteTransaction transaction(cache_);
        SqliteStatement(cache_, "INSERT INTO t VALUES ('rolled back')").run();
    }
    {
        SqliteTransaction transaction(cache_);
        SqliteStatement(cache_, "INSERT INTO t VALUES ('kept')").run();
        transaction.commit();
    }
    SqliteStatement count(cache_, "SELECT count(*) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.int64(0), 4);
}

// The store's kept statements must not keep its file open once it is gone.
TEST(StatementCacheStoreTest, AClosedStoreLeavesNoHandleOnItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("store.db"));
    {
        OfflineDatabase db(path);
        db.set_kv(QStringLiteral("k"), QJsonValue(1));
        ASSERT_TRUE(db.get_kv(QStringLiteral("k")).has_value());
        db.add_entry(QStringLiteral("start"), QStringLiteral("local-1"), QJsonObject{}, 7);
        EXPECT_EQ(db.pending_counts(7).entries_waiting, 1);
    }
    int open_on_file = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(fd.path(), error);
        if (!error &&
            target.string().rfind(QDir(dir.path()).canonicalPath().toStdString(), 0) == 0) {
            ++open_on_file;
        }
    }
    EXPECT_EQ(open_on_file, 0);
}

} // namespace

// The queue operations, the cache, the in-flight claims, and what happens
// when a write fails.
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace {

class StoreQueueTest : public StoreFixture, public ::testing::Test {
protected:
    qint64 entry(const QString& action, const std::optional<QString>& local_id,
                 std::optional<qint64> user = std::nullopt, bool synced = false)
    {
        return db->add_entry(action, local_id, {}, user, synced);
    }
    qint64 shot(std::optional<qint64> user = std::nullopt)
    {
        return db->add_screenshot(QStringLiteral("local_1"), QByteArray("jpg"), {}, user);
    }
    static QList<qint64> ids(const QList<QueuedEntry>& rows)
    {
        QList<qint64> out;
        for (const QueuedEntry& r : rows) {
            out.append(r.id);
        }
        return out;
    }
    static QList<qint64> ids(const QList<QueuedScreenshot>& rows)
    {
        QList<qint64> out;
        for (const QueuedScreenshot& r : rows) {
            out.append(r.id);
        }
        return out;
    }
};

TEST_F(StoreQueueTest, PendingEntriesAreOldestFirstBoundedAndFilteredByUser)
{
    const qint64 a = entry(QStringLiteral("start"), QStringLiteral("local_1"), 7);
    const qint64 b = entry(QStringLiteral("start"), QStringLiteral("local_2"), 8);
    entry(QStringLiteral("start"), QStringLiteral("local_3"), 7, true); // already synced
    const qint64 d = entry(QStringLiteral("stop"), QStringLiteral("local_1"));
    const qint64 e = entry(QStringLiteral("stop"), QStringLiteral("local_2"), 0);

    EXPECT_EQ(ids(db->get_pending_entries()), (QList<qint64>{a, b, d, e}));
    EXPECT_EQ(ids(db->get_pending_entries(2)), (QList<qint64>{a, b}));
    EXPECT_EQ(ids(db->get_pending_entries(10, 0)), (QList<qint64>{a, b, d, e}));
    // Another user's rows take no place: NULL, 0 and the user's own remain.
    EXPECT_EQ(ids(db->get_pending_entries(10, 7)), (QList<qint64>{a, d, e}));
    EXPECT_EQ(ids(db->get_pending_entries(2, 8)), (QList<qint64>{b, d}));
}

TEST_F(StoreQueueTest, PendingScreenshotsFollowTheSameRules)
{
    const qint64 a = shot(7);
    const qint64 b = shot(8);
    const qint64 c = shot();
    const qint64 d = shot(7);
    db->mark_screenshot_synced(d);
    EXPECT_EQ(ids(db->get_pending_screenshots()), (QList<qint64>{a, b, c}));
    EXPECT_EQ(ids(db->get_pending_screenshots(1)), (QList<qint64>{a}));
    EXPECT_EQ(ids(db->get_pending_screenshots(5, 8)), (QList<qint64>{b, c}));
    EXPECT_EQ(db->get_pending_screenshots()[0].image_data, QByteArray("jpg"));
}

TEST_F(StoreQueueTest, FindStartEntryTakesTheOldestStartOfExactlyThatId)
{
    entry(QStringLiteral("stop"), QStringLiteral("local_5"));
    const qint64 first = entry(QStringLiteral("start"), QStringLiteral("local_5"));
    entry(QStringLiteral("start"), QStringLiteral("local_5"));
    entry(QStringLiteral("start"), QStringLiteral("local_50"));
    const qint64 adopted = entry(QStringLiteral("start"), std::nullopt);

    ASSERT_TRUE(db->find_start_entry(QStringLiteral("local_5")));
    EXPECT_EQ(db->find_start_entry(QStringLiteral("local_5"))->id, first);
    EXPECT_FALSE(db->find_start_entry(QStringLiteral("local_")));
    EXPECT_FALSE(db->find_start_entry(QStringLiteral("local_6")));
    ASSERT_TRUE(db->find_start_entry(std::nullopt));
    EXPECT_EQ(db->find_start_entry(std::nullopt)->id, adopted);
}

// A session's pending stop is looked up with the user filter of the batches:
// another user's stop of the same local entry id is never handed on.
TEST_F(StoreQueueTest, FindPendingStopTakesTheOldestPendingStopOfTheUserFilter)
{
    const qint64 of_7 = entry(QStringLiteral("stop"), QStringLiteral("local_a"), 7);
    const qint64 of_nobody = entry(QStringLiteral("stop"), QStringLiteral("local_b"));
    const qint64 of_0 = entry(QStringLiteral("stop"), QStringLiteral("local_c"), 0);
    const qint64 first_of_7 = entry(QStringLiteral("stop"), QStringLiteral("local_d"), 7);
    const qint64 then_of_8 = entry(QStringLiteral("stop"), QStringLiteral("local_d"), 8);
    entry(QStringLiteral("stop"), QStringLiteral("local_e"), 8, true);
    entry(QStringLiteral("start"), QStringLiteral("local_f"), 8);

    const struct {
        const char* local_id;
        std::optional<qint64> user;
        std::optional<qint64> found;
    } cases[] = {
        {"local_a", 7, of_7},
        {"local_a", 8, std::nullopt},
        {"local_a", std::nullopt, of_7},
        {"local_a", 0, of_7},
        {"local_b", 8, of_nobody},
        {"local_c", 8, of_0},
        {"local_d", 8, then_of_8},
        {"local_d", 7, first_of_7},
        {"local_d", std::nullopt, first_of_7},
        {"local_e", 8, std::nullopt},
        {"local_f", 8, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local_id) + " user " +
                     (c.user ? std::to_string(*c.user) : std::string("none")));
        const std::optional<QueuedEntry> stop =
            db->find_pending_stop(QString::fromLatin1(c.local_id), c.user);
        ASSERT_EQ(stop.has_value(), c.found.has_value());
        if (stop) {
            EXPECT_EQ(stop->id, *c.found);
        }
    }
}

// A stop being sent directly is in the file but in no batch and no session's
// replay until it is released; then it is an ordinary pending row.
TEST_F(StoreQueueTest, AHeldStopStaysOutOfBatchesUntilReleased)
{
    const qint64 start = entry(QStringLiteral("start"), QStringLiteral("local_1"));
    const qint64 stop =
        db->add_entry_held(QStringLiteral("stop"), QStringLiteral("local_1"), {}, std::nullopt, 41);
    EXPECT_EQ(ids(db->get_pending_entries()), (QList<qint64>{start, stop}));
    EXPECT_EQ(ids(db->get_ready_entries(10)), QList<qint64>{start});
    EXPECT_FALSE(db->find_pending_stop(QStringLiteral("local_1")));

    db->release_entry(stop);
    EXPECT_EQ(ids(db->get_ready_entries(10)), (QList<qint64>{start, stop}));
    ASSERT_TRUE(db->find_pending_stop(QStringLiteral("local_1")));
    EXPECT_EQ(db->find_pending_stop(QStringLiteral("local_1"))->id, stop);
}

TEST_F(StoreQueueTest, MarkingSyncedStoresOnlyNonZeroServerIds)
{
    const qint64 a = db->add_entry(QStringLiteral("start"), QStringLiteral("local_1"), {},
                                   std::nullopt, false, 41);
    const qint64 b = entry(QStringLiteral("start"), QStringLiteral("local_2"));
    const qint64 s = shot();
    const qint64 t = shot();

    LogCapture log;
    db->mark_entry_synced(a, 0);
    db->mark_entry_synced(b, 99);
    db->mark_screenshot_synced(s, 0);
    db->mark_screenshot_synced(t, 1234);
    db->mark_entry_synced(404);      // missing rows: nothing happens
    db->mark_screenshot_synced(404); // and nothing is reported
    db->increment_retry(QueueTable::Entries, 404);

    RawDb raw(path);
    EXPECT_EQ(
        raw.rows(QStringLiteral("SELECT synced, server_entry_id FROM queued_entries ORDER BY id")),
        (QList<QVariantList>{{qint64{1}, qint64{41}}, {qint64{1}, qint64{99}}}));
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT synced, server_entry_id FROM queued_screenshots "
                                      "ORDER BY id")),
              (QList<QVariantList>{{qint64{1}, QVariant()}, {qint64{1}, qint64{1234}}}));
    EXPECT_TRUE(log.contains(QtInfoMsg, QStringLiteral("Marked entry %1 as synced").arg(a)));
    EXPECT_TRUE(log.contains(QtInfoMsg,
                             QStringLiteral("Marked screenshot 404 as synced (Server ID: None)")));
    EXPECT_TRUE(log.contains(
        QtInfoMsg, QStringLiteral("Marked screenshot %1 as synced (Server ID: 0)").arg(s)));
    EXPECT_TRUE(log.contains(
        QtInfoMsg, QStringLiteral("Marked screenshot %1 as synced (Server ID: 1234)").arg(t)));
}

TEST_F(StoreQueueTest, IncrementRetryCountsPerTableAndRow)
{
    const qint64 e = entry(QStringLiteral("start"), QStringLiteral("local_1"));
    const qint64 s = shot();
    ASSERT_EQ(e, s); // same row id in both tables: the table argument decides
    db->increment_retry(QueueTable::Entries, e);
    db->increment_retry(QueueTable::Entries, e);
    db->increment_retry(QueueTable::Screenshots, s);
    EXPECT_EQ(db->get_pending_entries()[0].retry_count, 2);
    EXPECT_EQ(db->get_pending_screenshots()[0].retry_count, 1);
}

TEST_F(StoreQueueTest, AddLinesNameActionIdAndSyncedState)
{
    LogCapture log;
    entry(QStringLiteral("start"), QStringLiteral("local_1"), 7, true);
    entry(QStringLiteral("stop"), std::nullopt);
    db->add_screenshot(QStringLiteral("local_1"), QByteArray("j"), {});
    EXPECT_EQ(log.messages(QtInfoMsg),
              (QStringList{QStringLiteral("Added entry to queue: start - local_1 (Synced: True)"),
                           QStringLiteral("Added entry to queue: stop - None (Synced: False)"),
                           QStringLiteral("Added screenshot to queue: local_1")}));
}

TEST_F(StoreQueueTest, DeleteScreenshotRemovesOnlyExistingRows)
{
    const qint64 a = shot();
    const qint64 b = shot();
    EXPECT_FALSE(db->delete_screenshot(b + 100));
    EXPECT_TRUE(db->delete_screenshot(a));
    EXPECT_FALSE(db->delete_screenshot(a));
    EXPECT_EQ(ids(db->get_pending_screenshots()), (QList<qint64>{b}));
}

TEST_F(StoreQueueTest, CacheKeepsOneRowPerKeyAndAnyJsonValue)
{
    const QJsonArray tasks{QJsonObject{{QStringLiteral("id"), 4},
                                       {QStringLiteral("name"), QStringLiteral("Write")},
                                       {QStringLiteral("project_id"), false}}};
    EXPECT_FALSE(db->get_kv(QStringLiteral("tasks_7")));
    db->set_kv(QStringLiteral("tasks_7"), tasks);
    EXPECT_EQ(db->get_kv(QStringLiteral("tasks_7")), QJsonValue(tasks));

    const QList<QJsonValue> values{QJsonValue(QJsonArray{1, 2}), QJsonValue(QStringLiteral("x")),
                                   QJsonValue(12.5), QJsonValue(false), QJsonValue(QJsonObject{})};
    for (const QJsonValue& v : values) {
        db->set_kv(QStringLiteral("tasks_7"), v);
        EXPECT_EQ(db->get_kv(QStringLiteral("tasks_7")), v);
    }
    RawDb raw(path);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM kv_store")).toInt(), 1);

    // A value that cannot be encoded stores nothing and keeps the old one.
    db->set_kv(QStringLiteral("tasks_7"), QJsonValue(QJsonValue::Undefined));
    EXPECT_EQ(db->get_kv(QStringLiteral("tasks_7")), QJsonValue(QJsonObject{}));

    // An empty or unreadable stored value reads as absent.
    raw.exec(QStringLiteral("INSERT INTO kv_store VALUES ('empty', '', NULL), ('bad', '{', NULL), "
                            "('null', NULL, NULL)"));
    EXPECT_FALSE(db->get_kv(QStringLiteral("empty")));
    EXPECT_FALSE(db->get_kv(QStringLiteral("bad")));
    EXPECT_FALSE(db->get_kv(QStringLiteral("null")));
}

TEST_F(StoreQueueTest, CacheTimeMovesOnlyWhenTheTextChanges)
{
    RawDb raw(path);
    const auto updated = [&] {
        return raw.value(QStringLiteral("SELECT updated_at FROM kv_store WHERE key = 'k'"))
            .toString();
    };
    at(9, 0);
    db->set_kv(QStringLiteral("k"), QJsonArray{1});
    EXPECT_EQ(updated(), QStringLiteral("2026-03-10 09:00:00.000000"));
    at(9, 5);
    db->set_kv(QStringLiteral("k"), QJsonArray{1});
    EXPECT_EQ(updated(), QStringLiteral("2026-03-10 09:00:00.000000"));
    at(9, 10);
    db->set_kv(QStringLiteral("k"), QJsonArray{2});
    EXPECT_EQ(updated(), QStringLiteral("2026-03-10 09:10:00.000000"));
}

TEST_F(StoreQueueTest, UploadClaimsAreExclusiveAndOnlyForPendingRows)
{
    const qint64 a = shot();
    const qint64 synced = shot();
    db->mark_screenshot_synced(synced);

    EXPECT_TRUE(db->try_claim_upload(a));
    EXPECT_FALSE(db->try_claim_upload(a));
    db->release_upload(a);
    EXPECT_TRUE(db->try_claim_upload(a));
    db->release_upload(a);

    EXPECT_FALSE(db->try_claim_upload(synced));
    EXPECT_FALSE(db->try_claim_upload(a + 100));

    // A row inserted for a direct upload is claimed from its first moment.
    const qint64 direct =
        db->add_screenshot_for_upload(QStringLiteral("local_1"), QByteArray("j"), {}, 7);
    EXPECT_FALSE(db->try_claim_upload(direct));
    db->mark_screenshot_synced(direct);
    db->release_upload(direct);
    // Delivered meanwhile: a stale pending copy of the row cannot claim it again.
    EXPECT_FALSE(db->try_claim_upload(direct));
}

// A write the file refuses (here a trigger another program left) is rolled
// back and reported, and the store keeps working.
TEST_F(StoreQueueTest, AFailedWriteIsReportedRolledBackAndTheStoreStaysUsable)
{
    {
        RawDb raw(path);
        raw.exec(QStringLiteral(
            "CREATE TRIGGER refuse_entry AFTER INSERT ON queued_entries WHEN NEW.action = 'bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER refuse_shot BEFORE UPDATE ON queued_screenshots WHEN OLD.id = 1 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
            "CREATE TRIGGER refuse_delete BEFORE DELETE ON queued_screenshots WHEN OLD.id = 1 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    }
    EXPECT_THROW(entry(QStringLiteral("bad"), QStringLiteral("local_1")), StoreError);
    const qint64 good = entry(QStringLiteral("start"), QStringLiteral("local_1"));
    EXPECT_EQ(ids(db->get_pending_entries()), (QList<qint64>{good}));

    const qint64 first = shot();
    ASSERT_EQ(first, 1);
    EXPECT_THROW(db->mark_screenshot_synced(first), StoreError);
    EXPECT_THROW(db->increment_retry(QueueTable::Screenshots, first), StoreError);
    LogCapture log;
    EXPECT_FALSE(db->delete_screenshot(first));
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Error deleting screenshot: refused")));
    const qint64 second = shot();
    db->mark_screenshot_synced(second);
    EXPECT_EQ(ids(db->get_pending_screenshots()), (QList<qint64>{first}));

    RawDb raw(path);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM queued_entries WHERE action = 'bad'"))
                  .toInt(),
              0);
}

} // namespace

// Start-up recovery reads the starts that have no stop. The answer follows
// stops written and deleted by anyone, and a file from before the store kept
// track of them gets the same answer at its first opening.
TEST_F(StoreQueueTest, UnfinishedStartsFollowStopsAndSurviveAnOlderFile)
{
    const qint64 a = entry(QStringLiteral("start"), QStringLiteral("local_a"), 7);
    entry(QStringLiteral("start"), QStringLiteral("local_b"), 8);
    const qint64 c = entry(QStringLiteral("start"), QStringLiteral("local_c"), 7);
    const qint64 c_stop = entry(QStringLiteral("stop"), QStringLiteral("local_c"), 7);
    entry(QStringLiteral("start"), std::nullopt, 7);
    const qint64 e = entry(QStringLiteral("start"), QStringLiteral("local_e"));
    EXPECT_EQ(ids(db->get_unfinished_starts(7)), (QList<qint64>{a, e}));

    RawDb raw(path);
    raw.exec(QStringLiteral("DELETE FROM queued_entries WHERE id = %1").arg(c_stop));
    EXPECT_EQ(ids(db->get_unfinished_starts(7)), (QList<qint64>{a, c, e}));
    raw.exec(QStringLiteral("DELETE FROM queued_entries WHERE id = %1").arg(a));
    EXPECT_EQ(ids(db->get_unfinished_starts(7)), (QList<qint64>{c, e}));

    // As an older file: nothing kept, a stop and a start written since.
    db.reset();
    raw.exec(QStringLiteral("DROP TABLE open_sessions"));
    for (const char* trigger : {"open_sessions_start", "open_sessions_stop",
                                "open_sessions_start_gone", "open_sessions_stop_gone"}) {
        raw.exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger)));
    }
    raw.exec(QStringLiteral("INSERT INTO queued_entries (action, local_entry_id, synced, user_id) "
                            "VALUES ('stop', 'local_e', 0, 7), ('start', 'local_f', 0, 7)"));
    db = std::make_unique<OfflineDatabase>(path);
    const qint64 f = raw.value(QStringLiteral("SELECT max(id) FROM queued_entries")).toLongLong();
    EXPECT_EQ(ids(db->get_unfinished_starts(7)), (QList<qint64>{c, f}));
    EXPECT_EQ(ids(db->get_unfinished_starts()).size(), 3); // local_b of user 8 as well
}

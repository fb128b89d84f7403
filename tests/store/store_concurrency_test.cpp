// Three threads using one store at once, as the UI thread, the sync worker
// and the background loader do. Run under the sanitizer build as well.
#include "store_test_support.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QJsonArray>
#include <thread>

namespace {

class StoreConcurrencyTest : public StoreFixture, public ::testing::Test {};

TEST_F(StoreConcurrencyTest, ThreeThreadsAtOnceLoseAndMixNothing)
{
    constexpr int sessions = 150;
    constexpr int shots = 150;
    constexpr int cache_writes = 300;
    std::atomic<bool> failed{false};
    std::atomic<int> sessions_written{0};

    // "UI thread": sessions of one minute each, and today's figures.
    std::thread ui([&] {
        try {
            for (int i = 0; i < sessions; ++i) {
                const QString local_id = QStringLiteral("local_%1").arg(i);
                db->add_entry(QStringLiteral("start"), local_id,
                              QJsonObject{{QStringLiteral("task_id"), 1}}, 7);
                clock->advance_secs(60);
                db->add_entry(QStringLiteral("stop"), local_id, {}, 7);
                ++sessions_written;
                db->get_today_duration(7);
                db->get_recent_screenshots(60, 7);
            }
        } catch (...) {
            failed = true;
        }
    });
    // "Sync worker": queues screenshots and delivers whatever is pending.
    std::thread worker([&] {
        try {
            for (int i = 0; i < shots; ++i) {
                db->add_screenshot(QStringLiteral("local_%1").arg(i), QByteArray(2048, 'j'),
                                   QJsonObject{{QStringLiteral("n"), i}}, 7);
                for (const QueuedEntry& e : db->get_pending_entries(10, 7)) {
                    db->find_start_entry(e.local_entry_id);
                    db->mark_entry_synced(e.id, e.id + 1000);
                }
                for (const QueuedScreenshot& s : db->get_pending_screenshots(5, 7)) {
                    if (db->try_claim_upload(s.id)) {
                        db->mark_screenshot_synced(s.id, s.id + 5000);
                        db->release_upload(s.id);
                    }
                }
            }
        } catch (...) {
            failed = true;
        }
    });
    // "Loader": rewrites and reads the task cache.
    std::thread loader([&] {
        for (int i = 0; i < cache_writes; ++i) {
            db->set_kv(QStringLiteral("tasks_7"), QJsonArray{i});
            const std::optional<QJsonValue> v = db->get_kv(QStringLiteral("tasks_7"));
            if (!v || !v->isArray() || v->toArray().size() != 1) {
                failed = true;
            }
        }
    });
    ui.join();
    worker.join();
    loader.join();
    ASSERT_FALSE(failed);

    // Drain what the worker had not reached yet.
    for (const QueuedEntry& e : db->get_pending_entries(1000)) {
        db->mark_entry_synced(e.id, e.id + 1000);
    }
    for (const QueuedScreenshot& s : db->get_pending_screenshots(1000)) {
        db->mark_screenshot_synced(s.id, s.id + 5000);
    }
    RawDb raw(path);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM queued_entries")).toInt(),
              2 * sessions);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM queued_entries WHERE synced = 1 AND "
                                       "server_entry_id = id + 1000"))
                  .toInt(),
              2 * sessions);
    EXPECT_EQ(raw.value(QStringLiteral("SELECT count(*) FROM queued_screenshots WHERE synced = 1 "
                                       "AND server_entry_id = id + 5000 AND length(image_data) = "
                                       "2048"))
                  .toInt(),
              shots);
    EXPECT_EQ(db->get_kv(QStringLiteral("tasks_7")), QJsonValue(QJsonArray{cache_writes - 1}));
    // Every start and its stop kept their order: one minute per session.
    EXPECT_EQ(db->get_today_duration(7), sessions * 60);
    EXPECT_EQ(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

} // namespace

#pragma once

#include "store/data_paths.h"
#include "store/database/sqlite_statement.h"
#include "store/database/store_error.h"
#include "store/database/store_rows.h"
#include "store/store_log.h"

#include <exception>
#include <mutex>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <type_traits>

struct sqlite3;

// The agent's local SQLite store: queued entries, queued screenshots and a
// JSON key/value cache. One connection and one mutex; every operation holds
// the mutex for its whole unit of work and commits it. Operations documented
// as reporting failures throw StoreError; the others absorb them.
//
// Its operations are kept by concern: opening (offline_database.cpp), the
// entry queue and its retry policy (entry_queue.cpp), screenshots with the
// gallery's previews and the upload claims (screenshot_queue.cpp), the
// key-value cache (kv_cache.cpp), today's figures (today_figures.cpp) and
// retention (retention.cpp).
class OfflineDatabase final {
public:
    // Opens (creating and migrating) the store; throws StoreError on failure.
    explicit OfflineDatabase(const std::optional<QString>& db_path = std::nullopt);
    ~OfflineDatabase();
    OfflineDatabase(const OfflineDatabase&) = delete;
    OfflineDatabase& operator=(const OfflineDatabase&) = delete;

    QString path() const { return db_path_; }

    // The error of the latest write when it failed; absent once a later
    // write succeeds. For telling the user that nothing can be recorded.
    std::optional<QString> last_write_failure();

    // --- Entry queue ---

    // `written_at` (default now) is the row's timestamp: a stop recorded
    // after the fact carries the moment the session really ended.
    qint64 add_entry(const QString& action, const std::optional<QString>& local_entry_id,
                     const QJsonObject& data, std::optional<qint64> user_id = std::nullopt,
                     bool synced = false, std::optional<qint64> server_entry_id = std::nullopt,
                     const std::optional<QDateTime>& written_at = std::nullopt);
    // Pending rows (synced 0), oldest first (ascending id), at most `limit`.
    // `user_id` (non-zero) keeps only rows whose user_id is NULL, 0 or that id,
    // so another user's rows never take places in a batch.
    QList<QueuedEntry> get_pending_entries(int limit = 10,
                                           std::optional<qint64> user_id = std::nullopt);
    // The batch of a sync pass: pending rows (same user filter) that can be
    // sent now, oldest first. Left out: rows pausing after refusals and stops
    // waiting for a pausing start, so rows that must wait never starve rows
    // that can go. `skip`: rows the caller has in hand already (delivered,
    // not yet recorded).
    QList<QueuedEntry> get_ready_entries(int limit, std::optional<qint64> user_id = std::nullopt,
                                         const QList<qint64>& skip = {});
    // The oldest "start" row of exactly this local entry id (absent: NULL ids).
    std::optional<QueuedEntry> find_start_entry(const std::optional<QString>& local_entry_id);
    // The pending stop row of a session, if any; `user_id` filters as for batches.
    std::optional<QueuedEntry> find_pending_stop(const QString& local_entry_id,
                                                 std::optional<qint64> user_id = std::nullopt);
    // The start row written next after row `row_id` (the next session's), if
    // any; `user_id` filters as for batches.
    std::optional<QueuedEntry> next_start_after(qint64 row_id,
                                                std::optional<qint64> user_id = std::nullopt);
    // The id of the newest entry row (0: none).
    qint64 last_entry_row();
    // Reports a failure (StoreError): a delivery that cannot be recorded must
    // end the sync pass rather than be sent again and again.
    void mark_entry_synced(qint64 entry_id, std::optional<qint64> server_entry_id = std::nullopt);
    // Whether this machine queued a stop for server entry `server_entry_id`
    // (a stop row naming it, or a stop of the session whose start got it).
    bool stop_queued_for(qint64 server_entry_id);
    // Whether a start row of this machine already holds server entry `server_entry_id`.
    bool start_bound_to(qint64 server_entry_id);
    // Start rows (user filter as for batches) that have no stop row: sessions
    // that ended with the process.
    QList<QueuedEntry> get_unfinished_starts(std::optional<qint64> user_id = std::nullopt);

    // --- Retry policy (both queues) ---

    // Refusals before a row counts as refused; from then on each further one
    // pauses it longer, doubling from the first pause up to the last.
    static constexpr int max_retries = 10;
    static constexpr qint64 first_refusal_pause_s = 60;
    static constexpr qint64 longest_refusal_pause_s = 3600;
    // The pause after a row's `retries`-th refusal (0 below the limit).
    static qint64 refusal_pause_seconds(int retries);
    // One more refusal; from max_retries on it also sets the row's pause.
    void increment_retry(QueueTable table, qint64 row_id);
    // Cheap (indexed) counts for the sync-state display.
    PendingCounts pending_counts(std::optional<qint64> user_id = std::nullopt);
    // The refused rows of one user (rows without a user count for everyone),
    // oldest first.
    QList<RefusedRow> refused_rows(std::optional<qint64> user_id);

    // --- Screenshots ---

    qint64 add_screenshot(const std::optional<QString>& local_entry_id, const QByteArray& image,
                          const QJsonObject& metadata,
                          std::optional<qint64> user_id = std::nullopt);
    // add_screenshot for a row that is about to be uploaded at once (the tick's
    // fresh screenshot): inserts it and claims it (see try_claim_upload) in one
    // locked step, so a sync pass can never pick the fresh row first. The caller marks it synced
    // after a successful upload and then calls release_upload(id) whatever happened.
    qint64 add_screenshot_for_upload(const std::optional<QString>& local_entry_id,
                                     const QByteArray& image, const QJsonObject& metadata,
                                     std::optional<qint64> user_id = std::nullopt);
    // As get_pending_entries, for screenshots.
    QList<QueuedScreenshot> get_pending_screenshots(int limit = 5,
                                                    std::optional<qint64> user_id = std::nullopt);
    // As get_ready_entries; also left out are screenshots whose session has no
    // server entry yet.
    QList<QueuedScreenshot> get_ready_screenshots(int limit,
                                                  std::optional<qint64> user_id = std::nullopt);
    // Reports a failure (StoreError), as mark_entry_synced.
    void mark_screenshot_synced(qint64 screenshot_id,
                                std::optional<qint64> server_screenshot_id = std::nullopt);
    bool delete_screenshot(qint64 screenshot_id);

    // The gallery's reads: the rows of get_pending_screenshots and
    // get_recent_screenshots without their images, each with its thumbnail.
    QList<ScreenshotPreview> get_pending_previews(int limit, std::optional<qint64> user_id);
    QList<ScreenshotPreview> get_recent_previews(int limit, std::optional<qint64> user_id);
    // One row's full image; nullopt when the row is gone or unreadable.
    std::optional<QByteArray> get_screenshot_image(qint64 screenshot_id);
    // Keeps thumbnails (screenshot id, encoded image) for existing rows and
    // drops those of rows that are gone. A failure only costs a decode later.
    void keep_thumbnails(const QList<QPair<qint64, QByteArray>>& thumbnails);

    // Screenshot rows being uploaded right now (by the screenshot tick or the
    // sync worker), so no screenshot is uploaded twice. try_claim_upload claims
    // a row that exists, is still pending and is not claimed already, and
    // returns false otherwise (also when the store cannot be read). Whoever
    // claimed marks the row synced before release_upload, so a stale pending
    // copy of the row can never be claimed again after its upload.
    bool try_claim_upload(qint64 screenshot_id);
    // add_screenshot for a row under review: no upload takes it before
    // `send_after` (Unix seconds, the agent clock), also after a restart.
    // Row and hold are written in one step, so no sync pass sees the row first.
    qint64 add_held_screenshot(const std::optional<QString>& local_entry_id,
                               const QByteArray& image, const QJsonObject& metadata,
                               std::optional<qint64> user_id, qint64 send_after);
    // The rows still held back now, with their moments.
    QList<QPair<qint64, qint64>> waiting_screenshots();
    // Drops the row's image (and its gallery thumbnail) and its hold and
    // sets `metadata`, when the row is pending and no upload of it is under
    // way; false otherwise. The record is then delivered without an image.
    bool withhold_screenshot(qint64 screenshot_id, const QJsonObject& metadata);
    void release_upload(qint64 screenshot_id);

    // Releases a claimed row when it goes out of scope, however the upload ends.
    class UploadClaim final {
    public:
        UploadClaim(OfflineDatabase& db, qint64 screenshot_id) : db_(db), id_(screenshot_id) {}
        ~UploadClaim() { db_.release_upload(id_); }
        UploadClaim(const UploadClaim&) = delete;
        UploadClaim& operator=(const UploadClaim&) = delete;

    private:
        OfflineDatabase& db_;
        qint64 id_;
    };

    // --- Key-value cache ---

    // Absorbs failures: a value that cannot be encoded stores nothing.
    void set_kv(const QString& key, const QJsonValue& value);
    // Absent for a missing key, an empty stored value or unreadable JSON.
    std::optional<QJsonValue> get_kv(const QString& key);

    // --- Today's figures ---

    // Today is since local midnight of agent_clock::now(); user filters here
    // keep only that user's rows when the id is non-zero.
    qint64 get_today_duration(std::optional<qint64> user_id = std::nullopt);
    qint64 get_task_duration_today(std::optional<qint64> task_id,
                                   std::optional<qint64> user_id = std::nullopt);
    QMap<qint64, LocalTaskStat> get_today_tasks_stats(std::optional<qint64> user_id = std::nullopt);
    // Today's screenshot rows, newest first.
    QList<QueuedScreenshot> get_recent_screenshots(int limit = 1000,
                                                   std::optional<qint64> user_id = std::nullopt);

    // --- Retention ---

    // Removes synced rows written before `cutoff`: screenshots first, then
    // entry rows whose session has nothing pending any more. Works in
    // transactions of at most purge_chunk_rows rows (and, for screenshots,
    // about purge_chunk_bytes of images) and lets other callers in between.
    PurgeCounts purge_synced_before(const QDateTime& cutoff);
    static constexpr int purge_chunk_rows = 500;
    static constexpr qint64 purge_chunk_bytes = 2 * 1024 * 1024;

private:
    void open_and_migrate();
    qint64 insert_screenshot(const std::optional<QString>& local_entry_id, const QByteArray& image,
                             const QJsonObject& metadata, std::optional<qint64> user_id);

    // Runs one write under the lock already held, remembering its outcome
    // for last_write_failure; rethrows.
    template <class Write> auto recorded(Write&& write) -> decltype(write());

    QString db_path_;
    sqlite3* db_ = nullptr;
    StatementCache statements_; // of db_, under mutex_
    std::optional<QString> last_write_failure_;
    std::mutex mutex_;
    QSet<qint64> uploads_in_flight_;
};

template <class Write> auto OfflineDatabase::recorded(Write&& write) -> decltype(write())
{
    try {
        if constexpr (std::is_void_v<decltype(write())>) {
            write();
            last_write_failure_.reset();
        } else {
            auto result = write();
            last_write_failure_.reset();
            return result;
        }
    } catch (const std::exception& e) {
        last_write_failure_ = QString::fromUtf8(e.what());
        throw;
    }
}

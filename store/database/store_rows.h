#pragma once

#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QString>

// The rows of the local store as plain copies: nothing here is tied to the
// connection.

// One row of queued_entries.
struct QueuedEntry {
    qint64 id = 0;
    std::optional<QString> action;
    std::optional<QString> local_entry_id;
    std::optional<qint64> server_entry_id;
    std::optional<QDateTime> timestamp; // local wall clock
    std::optional<QString> data;        // JSON text of the entry data record
    bool synced = false;
    int retry_count = 0;
    std::optional<QDateTime> created_at;
    std::optional<qint64> user_id;
    std::optional<int> utc_offset; // seconds east of UTC when the row was written
};

// One row of queued_screenshots. server_entry_id holds the server's
// screenshot id once known.
struct QueuedScreenshot {
    qint64 id = 0;
    std::optional<QString> local_entry_id;
    std::optional<qint64> server_entry_id;
    QByteArray image_data;            // raw JPEG
    std::optional<QString> meta_data; // JSON text
    std::optional<QDateTime> captured_at;
    bool synced = false;
    int retry_count = 0;
    std::optional<QDateTime> created_at;
    std::optional<qint64> user_id;
};

// A screenshot row as the gallery reads it: the row without its image
// (image_data empty) and the thumbnail kept for it, empty when none is.
struct ScreenshotPreview {
    QueuedScreenshot row;
    QByteArray thumbnail;
};

// One row of kv_store.
struct KVStore {
    QString key;
    std::optional<QString> value; // JSON text
    std::optional<QDateTime> updated_at;
};

// A task started today according to the local start rows.
struct LocalTaskStat {
    int count = 0;
    QDateTime last_seen; // timestamp of the first start row today
};

enum class QueueTable { Entries, Screenshots };

// Pending rows of one user (rows without a user count for everyone). A row
// is refused once the server turned it down max_retries times: it no longer
// takes a place in every batch and is tried after a growing pause.
struct PendingCounts {
    int entries_waiting = 0; // pending entry rows below the retry limit
    int entries_refused = 0;
    int screenshots_waiting = 0;
    int screenshots_refused = 0;
};

// One row the server keeps refusing, as Settings lists it.
struct RefusedRow {
    QueueTable table = QueueTable::Entries;
    QString action; // "start" or "stop"; empty for a screenshot
    QString when;   // the row's recorded local time
    int refusals = 0;
};

// What one retention purge removed.
struct PurgeCounts {
    int screenshots = 0;
    int entries = 0;
};

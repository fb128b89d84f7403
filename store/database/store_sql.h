#pragma once

// The SQL text of the local store. Every value enters through a bound
// parameter; nothing here is ever assembled from data.
//
// User filters: in pending reads ?1 keeps rows whose user_id is NULL, 0 or
// ?1 (another user's rows take no places in a batch); in today's figures ?1
// keeps only that user's rows. A NULL ?1 means every user.
namespace store_sql {

// Primary keys are table constraints, so `id INTEGER` is SQLite's row id.
// No DEFAULT clauses: the store fills in every insert-time value itself.
inline constexpr const char* create_entries = "CREATE TABLE IF NOT EXISTS queued_entries ("
                                              "id INTEGER NOT NULL, "
                                              "action VARCHAR(50), "
                                              "local_entry_id VARCHAR(100), "
                                              "server_entry_id INTEGER, "
                                              "timestamp DATETIME, "
                                              "data TEXT, "
                                              "synced BOOLEAN, "
                                              "retry_count INTEGER, "
                                              "created_at DATETIME, "
                                              "user_id INTEGER, "
                                              "PRIMARY KEY (id))";
inline constexpr const char* create_screenshots = "CREATE TABLE IF NOT EXISTS queued_screenshots ("
                                                  "id INTEGER NOT NULL, "
                                                  "local_entry_id VARCHAR(100), "
                                                  "server_entry_id INTEGER, "
                                                  "image_data BLOB, "
                                                  "meta_data TEXT, "
                                                  "captured_at DATETIME, "
                                                  "synced BOOLEAN, "
                                                  "retry_count INTEGER, "
                                                  "created_at DATETIME, "
                                                  "user_id INTEGER, "
                                                  "PRIMARY KEY (id))";
// Screenshots that wait for their review moment (Unix seconds) before any
// upload; a table of its own, so the screenshot table stays as older builds
// read it.
inline constexpr const char* create_screenshot_holds =
    "CREATE TABLE IF NOT EXISTS screenshot_holds ("
    "screenshot_id INTEGER NOT NULL, "
    "send_after INTEGER NOT NULL, "
    "PRIMARY KEY (screenshot_id))";
inline constexpr const char* create_kv = "CREATE TABLE IF NOT EXISTS kv_store ("
                                         "\"key\" VARCHAR(255) NOT NULL, "
                                         "value TEXT, "
                                         "updated_at DATETIME, "
                                         "PRIMARY KEY (\"key\"))";

// When a row that the server keeps refusing may be tried again (Unix
// seconds, UTC, so a daylight-saving change never shifts it). A table of its
// own leaves the two queue tables exactly as other readers of the file know
// them; `queue` is 'entries' or 'screenshots'.
inline constexpr const char* create_backoff = "CREATE TABLE IF NOT EXISTS delivery_backoff ("
                                              "queue VARCHAR(20) NOT NULL, "
                                              "row_id INTEGER NOT NULL, "
                                              "retry_after INTEGER NOT NULL, "
                                              "PRIMARY KEY (queue, row_id))";

// The UTC offset (seconds east) in force when an entry row was written, so
// that a local time repeated by a daylight-saving change reads as the moment
// it was. Kept beside queued_entries like the back-off; it counts only while
// the row's timestamp still matches, so a row id used again never takes an
// old offset.
inline constexpr const char* create_utc_offsets = "CREATE TABLE IF NOT EXISTS entry_utc_offsets ("
                                                  "entry_id INTEGER NOT NULL, "
                                                  "written_at DATETIME, "
                                                  "utc_offset INTEGER NOT NULL, "
                                                  "PRIMARY KEY (entry_id))";
inline constexpr const char* utc_offsets_trigger =
    "CREATE TRIGGER IF NOT EXISTS entry_utc_offsets_gone AFTER DELETE ON queued_entries BEGIN "
    "DELETE FROM entry_utc_offsets WHERE entry_id = OLD.id; END";
// ?1 row id, ?2 its timestamp, ?3 offset.
inline constexpr const char* insert_utc_offset =
    "INSERT OR REPLACE INTO entry_utc_offsets (entry_id, written_at, utc_offset) "
    "VALUES (?1, ?2, ?3)";
// The offset column of an entry row read (queued_entries as q).
#define AGENT_ENTRY_UTC_OFFSET                                                                     \
    "(SELECT o.utc_offset FROM entry_utc_offsets o WHERE o.entry_id = q.id AND "                   \
    "o.written_at IS q.timestamp)"

// Gallery thumbnails, kept beside queued_screenshots so that the gallery
// reads a few KB per card instead of the whole image. A thumbnail counts only
// while its row's created_at and image length still match: a row id used
// again by a later row never shows an old picture.
inline constexpr const char* create_thumbnails =
    "CREATE TABLE IF NOT EXISTS screenshot_thumbnails ("
    "screenshot_id INTEGER NOT NULL, "
    "created_at DATETIME, "
    "image_bytes INTEGER NOT NULL, "
    "thumbnail BLOB NOT NULL, "
    "PRIMARY KEY (screenshot_id))";

// Migrations of files made before user_id existed.
inline constexpr const char* add_entries_user_id =
    "ALTER TABLE queued_entries ADD COLUMN user_id INTEGER";
inline constexpr const char* add_screenshots_user_id =
    "ALTER TABLE queued_screenshots ADD COLUMN user_id INTEGER";

// Synced rows stay for the retention period (30 days by default, or for
// ever), so the today tests, the pending reads and the start-row look-up
// would scan that history without these. Plain indexes leave the tables and
// the file format as they are.
inline constexpr const char* create_indexes[] = {
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_timestamp ON queued_entries (timestamp)",
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_synced ON queued_entries (synced)",
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_local_entry_id ON queued_entries "
    "(local_entry_id)",
    "CREATE INDEX IF NOT EXISTS ix_queued_screenshots_created_at ON queued_screenshots "
    "(created_at)",
    "CREATE INDEX IF NOT EXISTS ix_queued_screenshots_synced ON queued_screenshots (synced)",
    // Adoption at start-up asks whether a stop was queued for a server entry.
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_server_entry_id ON queued_entries "
    "(server_entry_id)",
    // The sync-state line counts the pending rows on the UI thread. These hold
    // only pending rows and every column the counts read, so counting never
    // touches a row: in queued_screenshots user_id and retry_count lie behind
    // image_data, and reading them walks each image's overflow pages.
    // (synced leads, so the planner prefers them to the plain synced index.)
    "CREATE INDEX IF NOT EXISTS ix_queued_screenshots_pending ON queued_screenshots "
    "(synced, user_id, retry_count) WHERE synced = 0",
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_pending ON queued_entries "
    "(synced, user_id, retry_count) WHERE synced = 0",
};

// ?1 action, ?2 local entry id, ?3 server entry id, ?4 now, ?5 data, ?6 synced, ?7 user id.
inline constexpr const char* insert_entry =
    "INSERT INTO queued_entries (action, local_entry_id, server_entry_id, timestamp, data, "
    "synced, retry_count, created_at, user_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?4, ?7)";
// ?1 local entry id, ?2 image, ?3 metadata, ?4 now, ?5 user id.
inline constexpr const char* insert_screenshot =
    "INSERT INTO queued_screenshots (local_entry_id, server_entry_id, image_data, meta_data, "
    "captured_at, synced, retry_count, created_at, user_id) "
    "VALUES (?1, NULL, ?2, ?3, ?4, 0, 0, ?4, ?5)";

// Row reads select every column in table order (an entry row then its UTC
// offset); read_entry/read_screenshot rely on that order.
inline constexpr const char* pending_entries =
    "SELECT id, action, local_entry_id, server_entry_id, timestamp, data, synced, retry_count, "
    "created_at, user_id, " AGENT_ENTRY_UTC_OFFSET " FROM queued_entries q WHERE synced = 0 AND "
    "(?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1) ORDER BY id LIMIT ?2";
inline constexpr const char* pending_screenshots =
    "SELECT id, local_entry_id, server_entry_id, image_data, meta_data, captured_at, synced, "
    "retry_count, created_at, user_id FROM queued_screenshots WHERE synced = 0 AND "
    "(?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1) ORDER BY id LIMIT ?2";
// The rows a pass can send now, oldest first: pending, of the user filter, not
// in a refusal pause (?3 now, Unix seconds), and not waiting on another row —
// a stop without a server id whose start is pausing, or a screenshot whose
// session has no server entry yet (or never will: a NULL local entry id).
// Rows that must wait therefore never take the places of rows that can go.
// ?1 user, ?2 limit, ?3 now, ?4 a JSON array of row ids to leave out.
inline constexpr const char* ready_entries =
    "SELECT id, action, local_entry_id, server_entry_id, timestamp, data, synced, retry_count, "
    "created_at, user_id, " AGENT_ENTRY_UTC_OFFSET " FROM queued_entries q WHERE synced = 0 AND "
    "(?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1) AND "
    "NOT EXISTS (SELECT 1 FROM delivery_backoff b WHERE b.queue = 'entries' AND "
    "b.row_id = q.id AND b.retry_after > ?3) AND "
    "NOT (action = 'stop' AND COALESCE(server_entry_id, 0) = 0 AND EXISTS ("
    "SELECT 1 FROM queued_entries s JOIN delivery_backoff b ON b.queue = 'entries' AND "
    "b.row_id = s.id WHERE s.action = 'start' AND s.local_entry_id = q.local_entry_id AND "
    "s.synced = 0 AND b.retry_after > ?3)) AND "
    "id NOT IN (SELECT value FROM json_each(?4)) "
    "ORDER BY id LIMIT ?2";
inline constexpr const char* ready_screenshots =
    "SELECT id, local_entry_id, server_entry_id, image_data, meta_data, captured_at, synced, "
    "retry_count, created_at, user_id FROM queued_screenshots q WHERE synced = 0 AND "
    "(?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1) AND "
    "NOT EXISTS (SELECT 1 FROM delivery_backoff b WHERE b.queue = 'screenshots' AND "
    "b.row_id = q.id AND b.retry_after > ?3) AND "
    "NOT EXISTS (SELECT 1 FROM screenshot_holds h WHERE h.screenshot_id = q.id AND "
    "h.send_after > ?3) AND "
    "local_entry_id IS NOT NULL AND (substr(local_entry_id, 1, 6) <> 'local_' OR "
    "COALESCE((SELECT s.server_entry_id FROM queued_entries s WHERE s.action = 'start' AND "
    "s.local_entry_id = q.local_entry_id ORDER BY s.id LIMIT 1), 0) <> 0) "
    "ORDER BY id LIMIT ?2";

// Pending rows of the user filter, and how many of them reached the retry
// limit (?2). ?1 user.
inline constexpr const char* count_pending_entries =
    "SELECT count(*), COALESCE(sum(retry_count >= ?2), 0) FROM queued_entries WHERE synced = 0 "
    "AND (?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1)";
inline constexpr const char* count_pending_screenshots =
    "SELECT count(*), COALESCE(sum(retry_count >= ?2), 0) FROM queued_screenshots WHERE "
    "synced = 0 AND (?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1)";

// The refused rows themselves, oldest first: kind, what, when, refusals.
inline constexpr const char* list_refused_rows =
    "SELECT 'entry', action, timestamp, retry_count FROM queued_entries WHERE synced = 0 "
    "AND retry_count >= ?2 AND (?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1) "
    "UNION ALL SELECT 'screenshot', '', captured_at, retry_count FROM queued_screenshots WHERE "
    "synced = 0 AND retry_count >= ?2 AND (?1 IS NULL OR user_id IS NULL OR user_id = 0 OR "
    "user_id = ?1) ORDER BY 3";

// Gallery reads: the row-read columns with an empty image in place of the
// image (length() of a blob reads no blob pages), then the kept thumbnail.
#define AGENT_PREVIEW_COLUMNS                                                                      \
    "SELECT s.id, s.local_entry_id, s.server_entry_id, x'', s.meta_data, s.captured_at, "          \
    "s.synced, s.retry_count, s.created_at, s.user_id, t.thumbnail FROM queued_screenshots s "     \
    "LEFT JOIN screenshot_thumbnails t ON t.screenshot_id = s.id AND t.created_at IS "             \
    "s.created_at AND t.image_bytes = length(s.image_data) "
// ?1 user filter, ?2 limit: as pending_screenshots.
inline constexpr const char* pending_previews =
    AGENT_PREVIEW_COLUMNS "WHERE s.synced = 0 AND (?1 IS NULL OR s.user_id IS NULL OR "
                          "s.user_id = 0 OR s.user_id = ?1) ORDER BY s.id LIMIT ?2";
// ?1 user, ?2 today's bound, ?3 limit: as recent_screenshots.
inline constexpr const char* recent_previews =
    AGENT_PREVIEW_COLUMNS "WHERE s.created_at >= ?2 AND (?1 IS NULL OR s.user_id = ?1) "
                          "ORDER BY s.created_at DESC, s.id DESC LIMIT ?3";
#undef AGENT_PREVIEW_COLUMNS
inline constexpr const char* screenshot_image =
    "SELECT image_data FROM queued_screenshots WHERE id = ?1";
// ?1 screenshot id, ?2 thumbnail; nothing when the row is gone.
inline constexpr const char* upsert_thumbnail =
    "INSERT OR REPLACE INTO screenshot_thumbnails (screenshot_id, created_at, image_bytes, "
    "thumbnail) SELECT id, created_at, length(image_data), ?2 FROM queued_screenshots "
    "WHERE id = ?1 AND image_data IS NOT NULL";
// ?1 screenshot id, ?2 Unix seconds.
inline constexpr const char* insert_hold =
    "INSERT OR REPLACE INTO screenshot_holds (screenshot_id, send_after) VALUES (?1, ?2)";
inline constexpr const char* delete_hold = "DELETE FROM screenshot_holds WHERE screenshot_id = ?1";
// ?1 Unix seconds: the holds still waiting.
inline constexpr const char* waiting_holds =
    "SELECT screenshot_id, send_after FROM screenshot_holds WHERE send_after > ?1";
// ?1 screenshot id, ?2 its metadata without the window members: the image goes,
// the record stays (a pending row only).
inline constexpr const char* withhold_screenshot =
    "UPDATE queued_screenshots SET image_data = x'', meta_data = ?2 WHERE id = ?1 AND synced = 0";
inline constexpr const char* delete_thumbnail =
    "DELETE FROM screenshot_thumbnails WHERE screenshot_id = ?1";
inline constexpr const char* prune_thumbnails =
    "DELETE FROM screenshot_thumbnails WHERE screenshot_id NOT IN "
    "(SELECT id FROM queued_screenshots)";

// IS compares values and also matches NULL with NULL.
inline constexpr const char* find_start_entry =
    "SELECT id, action, local_entry_id, server_entry_id, timestamp, data, synced, retry_count, "
    "created_at, user_id, " AGENT_ENTRY_UTC_OFFSET
    " FROM queued_entries q WHERE action = 'start' AND "
    "local_entry_id IS ?1 "
    "ORDER BY id LIMIT 1";
// The pending stop of a session (?1 local entry id), replayed right after its
// start; ?2 the user filter of the pending reads.
inline constexpr const char* pending_stop_of =
    "SELECT id, action, local_entry_id, server_entry_id, timestamp, data, synced, retry_count, "
    "created_at, user_id, " AGENT_ENTRY_UTC_OFFSET
    " FROM queued_entries q WHERE action = 'stop' AND "
    "local_entry_id = ?1 AND "
    "synced = 0 AND (?2 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?2) "
    "ORDER BY id LIMIT 1";
// The start row written next after row ?1 (the next session's start); ?2 the
// user filter of the pending reads.
inline constexpr const char* next_start_after =
    "SELECT id, action, local_entry_id, server_entry_id, timestamp, data, synced, retry_count, "
    "created_at, user_id, " AGENT_ENTRY_UTC_OFFSET
    " FROM queued_entries q WHERE action = 'start' AND id > ?1 AND "
    "(?2 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?2) "
    "ORDER BY id LIMIT 1";
inline constexpr const char* last_entry_row = "SELECT COALESCE(max(id), 0) FROM queued_entries";
// ?1 user, ?2 today's bound, ?3 limit.
inline constexpr const char* recent_screenshots =
    "SELECT id, local_entry_id, server_entry_id, image_data, meta_data, captured_at, synced, "
    "retry_count, created_at, user_id FROM queued_screenshots WHERE created_at >= ?2 AND "
    "(?1 IS NULL OR user_id = ?1) ORDER BY created_at DESC, id DESC LIMIT ?3";
// ?1 user, ?2 today's bound. In order of writing: in the hour that a
// daylight-saving change repeats, a session's stop can read earlier than its
// start. The day's rows are found by their timestamp index (row-id order would
// scan the whole history) and then sorted.
inline constexpr const char* today_entries =
    "SELECT id, action, timestamp, data, " AGENT_ENTRY_UTC_OFFSET " FROM queued_entries q "
    "INDEXED BY ix_queued_entries_timestamp WHERE timestamp >= ?2 AND "
    "(?1 IS NULL OR user_id = ?1) ORDER BY id";
inline constexpr const char* today_starts =
    "SELECT data, timestamp, " AGENT_ENTRY_UTC_OFFSET " FROM queued_entries q "
    "INDEXED BY ix_queued_entries_timestamp WHERE action = 'start' AND timestamp >= ?2 AND "
    "(?1 IS NULL OR user_id = ?1) ORDER BY id";

// ?1 row id, ?2 server id or NULL (NULL keeps the column as it is).
inline constexpr const char* mark_entry_synced =
    "UPDATE queued_entries SET synced = 1, server_entry_id = COALESCE(?2, server_entry_id) "
    "WHERE id = ?1";
inline constexpr const char* mark_screenshot_synced =
    "UPDATE queued_screenshots SET synced = 1, server_entry_id = COALESCE(?2, server_entry_id) "
    "WHERE id = ?1";
inline constexpr const char* retry_entry =
    "UPDATE queued_entries SET retry_count = COALESCE(retry_count, 0) + 1 WHERE id = ?1 "
    "RETURNING retry_count";
inline constexpr const char* retry_screenshot =
    "UPDATE queued_screenshots SET retry_count = COALESCE(retry_count, 0) + 1 WHERE id = ?1 "
    "RETURNING retry_count";
// ?1 queue, ?2 row id, ?3 retry after (Unix seconds).
inline constexpr const char* set_backoff =
    "INSERT INTO delivery_backoff (queue, row_id, retry_after) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (queue, row_id) DO UPDATE SET retry_after = excluded.retry_after";

// Whether this machine queued a stop for server entry ?1: a stop row naming it,
// or a stop of the session whose start row got it.
inline constexpr const char* stop_queued_for =
    "SELECT 1 FROM queued_entries WHERE action = 'stop' AND (server_entry_id = ?1 OR "
    "local_entry_id IN (SELECT local_entry_id FROM queued_entries WHERE action = 'start' AND "
    "server_entry_id = ?1 AND local_entry_id IS NOT NULL)) LIMIT 1";
inline constexpr const char* start_bound_to =
    "SELECT 1 FROM queued_entries WHERE action = 'start' AND server_entry_id = ?1 LIMIT 1";
// Start rows whose session has no stop row yet, so that start-up recovery
// reads a handful of rows instead of every start in the history. Triggers keep
// it, whoever writes the queue; a file made before it is filled once, at
// opening. Rows are only inserted and deleted, never rewritten in action or
// local_entry_id, so inserts and deletes are all the triggers follow.
inline constexpr const char* open_sessions_exists =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'open_sessions'";
inline constexpr const char* create_open_sessions =
    "CREATE TABLE IF NOT EXISTS open_sessions (start_row_id INTEGER NOT NULL, "
    "PRIMARY KEY (start_row_id))";
inline constexpr const char* fill_open_sessions =
    "INSERT OR IGNORE INTO open_sessions (start_row_id) SELECT id FROM queued_entries q WHERE "
    "action = 'start' AND local_entry_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
    "queued_entries t WHERE t.action = 'stop' AND t.local_entry_id = q.local_entry_id)";
inline constexpr const char* open_sessions_triggers[] = {
    "CREATE TRIGGER IF NOT EXISTS open_sessions_start AFTER INSERT ON queued_entries "
    "WHEN NEW.action = 'start' AND NEW.local_entry_id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
    "queued_entries t WHERE t.action = 'stop' AND t.local_entry_id = NEW.local_entry_id) BEGIN "
    "INSERT OR IGNORE INTO open_sessions (start_row_id) VALUES (NEW.id); END",
    "CREATE TRIGGER IF NOT EXISTS open_sessions_stop AFTER INSERT ON queued_entries "
    "WHEN NEW.action = 'stop' AND NEW.local_entry_id IS NOT NULL BEGIN "
    "DELETE FROM open_sessions WHERE start_row_id IN (SELECT id FROM queued_entries WHERE "
    "action = 'start' AND local_entry_id = NEW.local_entry_id); END",
    "CREATE TRIGGER IF NOT EXISTS open_sessions_start_gone AFTER DELETE ON queued_entries "
    "WHEN OLD.action = 'start' BEGIN "
    "DELETE FROM open_sessions WHERE start_row_id = OLD.id; END",
    // A start whose last stop row goes is unfinished again.
    "CREATE TRIGGER IF NOT EXISTS open_sessions_stop_gone AFTER DELETE ON queued_entries "
    "WHEN OLD.action = 'stop' AND OLD.local_entry_id IS NOT NULL BEGIN "
    "INSERT OR IGNORE INTO open_sessions (start_row_id) SELECT id FROM queued_entries q WHERE "
    "action = 'start' AND local_entry_id = OLD.local_entry_id AND NOT EXISTS (SELECT 1 FROM "
    "queued_entries t WHERE t.action = 'stop' AND t.local_entry_id = q.local_entry_id); END",
};
// Start rows of the user filter (?1) with no stop row of the same session:
// sessions that ended with the process. The queue rows decide; open_sessions
// only says which rows to look at (CROSS JOIN keeps it the outer loop, which
// the planner would otherwise give up to read q in id order).
inline constexpr const char* unfinished_starts =
    "SELECT q.id, q.action, q.local_entry_id, q.server_entry_id, q.timestamp, q.data, q.synced, "
    "q.retry_count, q.created_at, q.user_id, " AGENT_ENTRY_UTC_OFFSET " FROM open_sessions s "
    "CROSS JOIN queued_entries q ON "
    "q.id = s.start_row_id WHERE q.action = 'start' AND q.local_entry_id IS NOT NULL AND "
    "(?1 IS NULL OR q.user_id IS NULL OR q.user_id = 0 OR q.user_id = ?1) AND NOT EXISTS "
    "(SELECT 1 FROM queued_entries t WHERE t.action = 'stop' AND "
    "t.local_entry_id = q.local_entry_id) ORDER BY s.start_row_id";

// Retention: synced rows written before ?1 (store text), a chunk at a time so
// that each is a short transaction. Screenshots go first, being nearly all of
// the file: the oldest ones (at most ?2 rows) with their image sizes, whose
// prefix the store then deletes up to row id ?2. Deleting a row reads its
// whole image, so a chunk is bounded by bytes. An entry row stays while any
// row of its session is still pending, since the worker reads the start
// row's server id; at most ?2 rows per chunk.
inline constexpr const char* purge_screenshot_candidates =
    "SELECT id, length(image_data) FROM queued_screenshots WHERE synced = 1 AND created_at < ?1 "
    "ORDER BY id LIMIT ?2";
inline constexpr const char* purge_screenshots =
    "DELETE FROM queued_screenshots WHERE synced = 1 AND created_at < ?1 AND id <= ?2";
inline constexpr const char* purge_entries =
    "DELETE FROM queued_entries WHERE id IN (SELECT id FROM queued_entries e WHERE synced = 1 "
    "AND timestamp < ?1 AND (local_entry_id IS NULL OR (NOT EXISTS (SELECT 1 FROM "
    "queued_entries p WHERE p.synced = 0 AND p.local_entry_id = e.local_entry_id) AND NOT "
    "EXISTS (SELECT 1 FROM queued_screenshots p WHERE p.synced = 0 AND p.local_entry_id = "
    "e.local_entry_id))) LIMIT ?2)";
inline constexpr const char* purge_backoff =
    "DELETE FROM delivery_backoff WHERE (queue = 'entries' AND row_id NOT IN (SELECT id FROM "
    "queued_entries WHERE synced = 0)) OR (queue = 'screenshots' AND row_id NOT IN (SELECT id "
    "FROM queued_screenshots WHERE synced = 0))";
inline constexpr const char* delete_screenshot = "DELETE FROM queued_screenshots WHERE id = ?1";
inline constexpr const char* screenshot_pending =
    "SELECT 1 FROM queued_screenshots WHERE id = ?1 AND synced = 0";

// ?1 key, ?2 value, ?3 now. updated_at moves only when the stored text changes.
inline constexpr const char* set_kv =
    "INSERT INTO kv_store (\"key\", value, updated_at) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (\"key\") DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at "
    "WHERE kv_store.value IS NOT excluded.value";
inline constexpr const char* get_kv = "SELECT value FROM kv_store WHERE \"key\" = ?1";

#undef AGENT_ENTRY_UTC_OFFSET

} // namespace store_sql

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
inline constexpr const char* create_kv = "CREATE TABLE IF NOT EXISTS kv_store ("
                                         "\"key\" VARCHAR(255) NOT NULL, "
                                         "value TEXT, "
                                         "updated_at DATETIME, "
                                         "PRIMARY KEY (\"key\"))";

// Migrations of files made before user_id existed.
inline constexpr const char* add_entries_user_id =
    "ALTER TABLE queued_entries ADD COLUMN user_id INTEGER";
inline constexpr const char* add_screenshots_user_id =
    "ALTER TABLE queued_screenshots ADD COLUMN user_id INTEGER";

// Rows are never purged, so the today tests, the pending reads and the
// start-row look-up would scan a year of history without these. Plain
// indexes leave the tables and the file format as they are.
inline constexpr const char* create_indexes[] = {
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_timestamp ON queued_entries (timestamp)",
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_synced ON queued_entries (synced)",
    "CREATE INDEX IF NOT EXISTS ix_queued_entries_local_entry_id ON queued_entries "
    "(local_entry_id)",
    "CREATE INDEX IF NOT EXISTS ix_queued_screenshots_created_at ON queued_screenshots "
    "(created_at)",
    "CREATE INDEX IF NOT EXISTS ix_queued_screenshots_synced ON queued_screenshots (synced)",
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

// Row reads select every column in table order; read_entry/read_screenshot
// rely on that order.
inline constexpr const char* pending_entries =
    "SELECT id, action, local_entry_id, server_entry_id, timestamp, data, synced, retry_count, "
    "created_at, user_id FROM queued_entries WHERE synced = 0 AND "
    "(?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1) ORDER BY id LIMIT ?2";
inline constexpr const char* pending_screenshots =
    "SELECT id, local_entry_id, server_entry_id, image_data, meta_data, captured_at, synced, "
    "retry_count, created_at, user_id FROM queued_screenshots WHERE synced = 0 AND "
    "(?1 IS NULL OR user_id IS NULL OR user_id = 0 OR user_id = ?1) ORDER BY id LIMIT ?2";
// IS compares values and also matches NULL with NULL.
inline constexpr const char* find_start_entry =
    "SELECT id, action, local_entry_id, server_entry_id, timestamp, data, synced, retry_count, "
    "created_at, user_id FROM queued_entries WHERE action = 'start' AND local_entry_id IS ?1 "
    "ORDER BY id LIMIT 1";
// ?1 user, ?2 today's bound, ?3 limit.
inline constexpr const char* recent_screenshots =
    "SELECT id, local_entry_id, server_entry_id, image_data, meta_data, captured_at, synced, "
    "retry_count, created_at, user_id FROM queued_screenshots WHERE created_at >= ?2 AND "
    "(?1 IS NULL OR user_id = ?1) ORDER BY created_at DESC, id DESC LIMIT ?3";
// ?1 user, ?2 today's bound.
inline constexpr const char* today_entries =
    "SELECT id, action, timestamp, data FROM queued_entries WHERE timestamp >= ?2 AND "
    "(?1 IS NULL OR user_id = ?1) ORDER BY timestamp, id";
inline constexpr const char* today_starts =
    "SELECT data, timestamp FROM queued_entries WHERE action = 'start' AND timestamp >= ?2 AND "
    "(?1 IS NULL OR user_id = ?1) ORDER BY timestamp, id";

// ?1 row id, ?2 server id or NULL (NULL keeps the column as it is).
inline constexpr const char* mark_entry_synced =
    "UPDATE queued_entries SET synced = 1, server_entry_id = COALESCE(?2, server_entry_id) "
    "WHERE id = ?1";
inline constexpr const char* mark_screenshot_synced =
    "UPDATE queued_screenshots SET synced = 1, server_entry_id = COALESCE(?2, server_entry_id) "
    "WHERE id = ?1";
inline constexpr const char* retry_entry =
    "UPDATE queued_entries SET retry_count = COALESCE(retry_count, 0) + 1 WHERE id = ?1";
inline constexpr const char* retry_screenshot =
    "UPDATE queued_screenshots SET retry_count = COALESCE(retry_count, 0) + 1 WHERE id = ?1";
inline constexpr const char* delete_screenshot = "DELETE FROM queued_screenshots WHERE id = ?1";
inline constexpr const char* screenshot_pending =
    "SELECT 1 FROM queued_screenshots WHERE id = ?1 AND synced = 0";

// ?1 key, ?2 value, ?3 now. updated_at moves only when the stored text changes.
inline constexpr const char* set_kv =
    "INSERT INTO kv_store (\"key\", value, updated_at) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (\"key\") DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at "
    "WHERE kv_store.value IS NOT excluded.value";
inline constexpr const char* get_kv = "SELECT value FROM kv_store WHERE \"key\" = ?1";

} // namespace store_sql

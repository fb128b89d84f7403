#pragma once

#include <QtGlobal>

// How much of a server answer the client takes in: the largest body of each
// kind of call (longer answers fail the call while they arrive), and how many
// records a list keeps. Each fits what a real server can legitimately send.
namespace answer_limits {

// Sign-in, the time-tracking endpoints (start, patch, stop, active, config,
// the upload's answer) and one-id lookups: a small map.
constexpr qint64 small_body = qint64(64) * 1024;
// The user's tasks: 50 records of id, name and project.
constexpr qint64 task_list_body = qint64(4) * 1024 * 1024;
// Today's entries: the query has no limit, so the body and the records kept
// are both bounded here.
constexpr qint64 entry_list_body = qint64(4) * 1024 * 1024;
constexpr int entry_records = 1000;
// The gallery's records with thumbnails, and with full images where the
// model has no thumbnail field.
constexpr qint64 thumbnail_list_body = qint64(16) * 1024 * 1024;
constexpr qint64 image_list_body = qint64(64) * 1024 * 1024;
// One screenshot's full image.
constexpr qint64 one_image_body = qint64(32) * 1024 * 1024;

// Whole-attempt limit: this many times the call's per-read time-out.
constexpr int whole_transfer_factor = 3;
// An answer that has begun but moves slower than this, on average over the
// window, is ended.
constexpr qint64 low_speed_bytes_per_s = 100;
constexpr int low_speed_window_s = 5;

} // namespace answer_limits

#pragma once

#include <QDate>
#include <QString>

// A store as a year of use leaves it: 365 days of 83 synced sessions and 70
// synced screenshots each, then today from 8:00 to noon (12 sessions and 48
// shots, the last few of each pending), all for one user. Rows are written in
// the store's own forms straight into the file, in one transaction.
namespace year_store {

inline constexpr int history_days = 365;
inline constexpr int entry_rows_per_day = 166; // 83 sessions
inline constexpr int shot_rows_per_day = 70;
inline constexpr int today_shots = 48; // 8:00 to noon, one every 5 minutes
inline constexpr qint64 user = 7;
inline const QDate today(2026, 6, 15);

// Image sizes: the last `recent_days` days and today carry images of
// recent_min..recent_max bytes, older days old_bytes each.
struct BlobSizes {
    int recent_days = 7;
    int old_bytes = 30 * 1024;
    int recent_min = 200 * 1024;
    int recent_max = 300 * 1024;
};

// Creates the store at `path` and fills it with rows of `user_id`; throws
// std::runtime_error.
void generate(const QString& path, const BlobSizes& blobs = {}, qint64 user_id = user);

} // namespace year_store

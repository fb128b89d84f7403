#pragma once

#include <optional>
#include <QDateTime>
#include <QString>

// The wall-clock forms the store and its data records use: local date-times
// without a zone, and the server's UTC text.
namespace local_time {

// "YYYY-MM-DD HH:MM:SS.ffffff" of a local date-time; the fraction is always written.
QString to_store_text(const QDateTime& local);

// The entry data record's form of a local date-time: ISO with a T and six
// fractional digits, the fraction left out when it is zero.
QString to_record_text(const QDateTime& local);

// A local date-time written as "YYYY-MM-DD HH:MM:SS" or with a T between
// date and time, with an optional fraction of one to six digits.
// Microseconds since the Unix epoch; absent when the text does not read. A
// time that a daylight-saving change repeats is the one at `utc_offset`
// (seconds east of UTC) when given and valid for it.
std::optional<qint64> to_epoch_us(const QString& text,
                                  std::optional<int> utc_offset = std::nullopt);

// The same text as a local QDateTime (millisecond resolution).
std::optional<QDateTime> to_datetime(const QString& text);

// The same text converted to server time, UTC "%Y-%m-%d %H:%M:%S" (whole
// seconds); `utc_offset` as for to_epoch_us.
std::optional<QString> to_server_time(const QString& text,
                                      std::optional<int> utc_offset = std::nullopt);

// Microseconds since the Unix epoch of a date-time.
qint64 epoch_us(const QDateTime& when);

} // namespace local_time

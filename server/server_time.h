#pragma once

#include <optional>
#include <QDateTime>
#include <QString>

// Server time: text "yyyy-MM-dd HH:mm:ss" in UTC, as Odoo stores date-times.
namespace server_time {

// `when` converted to UTC and written as server time (whole seconds).
QString format(const QDateTime& when);

// A server-time text read as a UTC date-time; nullopt unless it has exactly
// that form (no "T", no zone, no fraction).
std::optional<QDateTime> parse(const QString& text);

} // namespace server_time

#pragma once

#include "store/database/store_rows.h"

#include <exception>
#include <optional>
#include <QJsonObject>
#include <QString>

class SqliteStatement;

// Conversions the store's concern files share: rows out of statements,
// filter and bound values into them, and the texts of its log lines.
namespace store_values {

// A row read by a statement that selects every column in table order.
QueuedEntry read_entry(const SqliteStatement& row);
QueuedScreenshot read_screenshot(const SqliteStatement& row);

// The user filters treat 0 like absent.
std::optional<qint64> filter_id(std::optional<qint64> user_id);
// Today's lower bound as text: local midnight of agent_clock::now().
QString today_bound();
// Unix seconds (UTC) of agent_clock::now_utc().
qint64 unix_now();

QString json_text(const QJsonObject& object);

// Values in log lines as the log has always written them ("None", "True").
QString log_text(const std::optional<QString>& text);
QString log_text(std::optional<qint64> number);
QString log_text(bool flag);
QString error_text(const std::exception& e);

} // namespace store_values

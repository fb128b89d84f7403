#include "store/database/store_values.h"

#include "core/clock.h"
#include "store/database/sqlite_statement.h"
#include "store/local_time.h"

#include <QJsonDocument>
#include <QLocale>

namespace store_values {

namespace {

std::optional<QDateTime> optional_datetime(const std::optional<QString>& text)
{
    return text ? local_time::to_datetime(*text) : std::nullopt;
}

} // namespace

QueuedEntry read_entry(const SqliteStatement& row)
{
    QueuedEntry entry;
    entry.id = row.int64(0);
    entry.action = row.optional_text(1);
    entry.local_entry_id = row.optional_text(2);
    entry.server_entry_id = row.optional_int64(3);
    entry.timestamp = optional_datetime(row.optional_text(4));
    entry.data = row.optional_text(5);
    entry.synced = row.int64(6) != 0;
    entry.retry_count = static_cast<int>(row.int64(7));
    entry.created_at = optional_datetime(row.optional_text(8));
    entry.user_id = row.optional_int64(9);
    if (const std::optional<qint64> offset = row.optional_int64(10)) {
        entry.utc_offset = static_cast<int>(*offset);
    }
    return entry;
}

QueuedScreenshot read_screenshot(const SqliteStatement& row)
{
    QueuedScreenshot shot;
    shot.id = row.int64(0);
    shot.local_entry_id = row.optional_text(1);
    shot.server_entry_id = row.optional_int64(2);
    shot.image_data = row.blob(3);
    shot.meta_data = row.optional_text(4);
    shot.captured_at = optional_datetime(row.optional_text(5));
    shot.synced = row.int64(6) != 0;
    shot.retry_count = static_cast<int>(row.int64(7));
    shot.created_at = optional_datetime(row.optional_text(8));
    shot.user_id = row.optional_int64(9);
    return shot;
}

std::optional<qint64> filter_id(std::optional<qint64> user_id)
{
    return user_id && *user_id != 0 ? user_id : std::nullopt;
}

// A bare date sorts before every date-time of that day in either stored
// form, so the bound is inclusive from 00:00:00.
QString today_bound()
{
    return QLocale::c().toString(agent_clock::now().date(), QStringLiteral("yyyy-MM-dd"));
}

qint64 unix_now()
{
    return agent_clock::now_utc().toSecsSinceEpoch();
}

QString json_text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString log_text(const std::optional<QString>& text)
{
    return text ? *text : QStringLiteral("None");
}

QString log_text(std::optional<qint64> number)
{
    return number ? QString::number(*number) : QStringLiteral("None");
}

QString log_text(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

QString error_text(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace store_values

#include "server/server_time.h"

#include <QLocale>

namespace server_time {

QString format(const QDateTime& when)
{
    // C digits: Qt 5 writes the system locale's own digits otherwise.
    return QLocale::c().toString(when.toUTC(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<QDateTime> parse(const QString& text)
{
    // Date and time are read apart: read together as local time, a UTC value
    // that falls in a local daylight-saving gap would be rejected.
    if (text.size() != 19 || text.at(10) != QLatin1Char(' ')) {
        return std::nullopt;
    }
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

} // namespace server_time

#include "store/local_time.h"

#include <QRegularExpression>

namespace local_time {
namespace {

struct Parts {
    QDateTime whole_seconds; // local time, no fraction
    int micros = 0;
};

std::optional<Parts> parse(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) {
        return std::nullopt; // e.g. a wall-clock time skipped by a daylight-saving change
    }
    // "5" is half a second: pad the fraction on the right to six digits.
    const QString fraction = m.captured(7);
    const int micros = fraction.isEmpty() ? 0 : fraction.leftJustified(6, QLatin1Char('0')).toInt();
    return Parts{local, micros};
}

} // namespace

QString to_store_text(const QDateTime& local)
{
    return local.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           QStringLiteral("000");
}

QString to_record_text(const QDateTime& local)
{
    const QDateTime moment = local.toLocalTime();
    QString text = moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (const int ms = moment.time().msec(); ms != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(ms * 1000, 6, 10, QLatin1Char('0'));
    }
    return text;
}

std::optional<qint64> to_epoch_us(const QString& text)
{
    const std::optional<Parts> parts = parse(text);
    if (!parts) {
        return std::nullopt;
    }
    return parts->whole_seconds.toMSecsSinceEpoch() * 1000 + parts->micros;
}

std::optional<QDateTime> to_datetime(const QString& text)
{
    const std::optional<Parts> parts = parse(text);
    if (!parts) {
        return std::nullopt;
    }
    return parts->whole_seconds.addMSecs(parts->micros / 1000);
}

std::optional<QString> to_server_time(const QString& text)
{
    const std::optional<Parts> parts = parse(text);
    if (!parts) {
        return std::nullopt;
    }
    return parts->whole_seconds.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 epoch_us(const QDateTime& when)
{
    return when.toMSecsSinceEpoch() * 1000;
}

} // namespace local_time

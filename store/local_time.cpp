#include "store/local_time.h"

#include <QLocale>
#include <QRegularExpression>

namespace local_time {
namespace {

// Machine text is written with C digits whatever the system locale: Qt 5's
// QDateTime::toString(format) uses the system locale's digits.
QString c_text(const QDateTime& when, const QString& format)
{
    return QLocale::c().toString(when, format);
}

// Rows written before that may carry a locale's native digits (Arabic-Indic,
// Persian, Bengali...): each decimal digit is read as its C digit.
QString with_c_digits(const QString& text)
{
    QString plain = text;
    for (QChar& c : plain) {
        if (c.unicode() >= 0x80 && c.category() == QChar::Number_DecimalDigit) {
            c = QChar(u'0' + c.digitValue());
        }
    }
    return plain;
}

struct Parts {
    QDateTime whole_seconds; // local time, no fraction
    int micros = 0;
};

// The moment of a local wall-clock time. Where a daylight-saving change
// repeats it, `utc_offset` (the offset when it was written) tells which of
// the two it was; without it Qt picks one.
QDateTime resolved(const QDate& date, const QTime& time, std::optional<int> utc_offset)
{
    if (utc_offset) {
        const QDateTime as_utc(date, time, Qt::UTC);
        const QDateTime moment = as_utc.addSecs(-*utc_offset).toLocalTime();
        if (moment.date() == date && moment.time() == time) {
            return moment;
        }
    }
    return QDateTime(date, time, Qt::LocalTime);
}

std::optional<Parts> parse(const QString& text, std::optional<int> utc_offset = std::nullopt)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})[ "
                       "T]([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\\.([0-9]{1,6}))?$"));
    const QRegularExpressionMatch m = pattern.match(with_c_digits(text));
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const QDateTime local = resolved(date, time, utc_offset);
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
    return c_text(local.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           QStringLiteral("000");
}

QString to_record_text(const QDateTime& local)
{
    const QDateTime moment = local.toLocalTime();
    QString text = c_text(moment, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (const int ms = moment.time().msec(); ms != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(ms * 1000, 6, 10, QLatin1Char('0'));
    }
    return text;
}

std::optional<qint64> to_epoch_us(const QString& text, std::optional<int> utc_offset)
{
    const std::optional<Parts> parts = parse(text, utc_offset);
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

std::optional<QString> to_server_time(const QString& text, std::optional<int> utc_offset)
{
    const std::optional<Parts> parts = parse(text, utc_offset);
    if (!parts) {
        return std::nullopt;
    }
    return c_text(parts->whole_seconds.toUTC(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 epoch_us(const QDateTime& when)
{
    return when.toMSecsSinceEpoch() * 1000;
}

} // namespace local_time

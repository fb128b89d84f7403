#include "core/json_number.h"

#include <cmath>
#include <QString>

std::optional<qint64> json_integer(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        constexpr double limit = 9223372036854775808.0;
        if (!std::isfinite(number) || std::trunc(number) != number || number >= limit ||
            number < -limit) {
            return std::nullopt;
        }
        return qint64(number);
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    const int digits_from = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == digits_from) {
        return std::nullopt;
    }
    for (int i = digits_from; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok, 10); // false on overflow
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The one reading of whole numbers from JSON.
#include "core/json_number.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

TEST(JsonInteger, AcceptsIntegralNumbersAndDigitTextInThe64BitRange)
{
    struct Case {
        const char* json; // one JSON value
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"7", 7},
        {"\"7\"", 7},
        {"-3", -3},
        {"\"-3\"", -3},
        {"\"007\"", 7},
        {"7.0", 7},
        {"0", 0},
        {"\"9223372036854775807\"", std::numeric_limits<qint64>::max()},
        {"\"-9223372036854775808\"", std::numeric_limits<qint64>::min()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"\"9223372036854775808\"", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"7.5", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
        {"\"\"", std::nullopt},
        {"\"-\"", std::nullopt},
        {"\" 7\"", std::nullopt},
        {"\"+7\"", std::nullopt},
        {"\"7x\"", std::nullopt},
        {"\"7.0\"", std::nullopt},
        {"\"１\"", std::nullopt}, // a full-width digit is not a decimal digit here
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[7]", std::nullopt},
        {"{\"id\":7}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const QJsonValue value =
            QJsonDocument::fromJson(QByteArray("[") + c.json + "]").array().at(0);
        EXPECT_EQ(json_integer(value), c.expected);
    }
}

} // namespace

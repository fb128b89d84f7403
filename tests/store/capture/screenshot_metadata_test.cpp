// The caps of the screenshot metadata, without a display: window texts of any
// length and any script, and open-window lists of any size.
#include "store/capture/screenshot_metadata.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <string>
#include <vector>

namespace {

const QString ellipsis = QStringLiteral("\u2026");
constexpr int limit = ScreenshotMetadata::max_text_bytes;

struct TextCase {
    const char* name;
    QString unit; // repeated to make the text
    int repeats;
    int kept_units; // how many units stay before the "…"; all when not cut
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class CappedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CappedText, FitsInTheLimitAndCutsBetweenCharacters)
{
    const TextCase& c = GetParam();
    const QString text = c.unit.repeated(c.repeats);
    const QString capped = ScreenshotMetadata::capped_text(text);
    const QByteArray utf8 = capped.toUtf8();
    EXPECT_LE(utf8.size(), limit);
    EXPECT_EQ(QString::fromUtf8(utf8), capped) << "a cut inside a UTF-8 sequence";
    EXPECT_FALSE(capped.contains(QChar::ReplacementCharacter));
    if (c.kept_units == c.repeats) {
        EXPECT_EQ(capped, text);
    } else {
        EXPECT_EQ(capped, c.unit.repeated(c.kept_units) + ellipsis);
        // Nothing more would have fitted.
        EXPECT_GT((c.unit.repeated(c.kept_units + 1) + ellipsis).toUtf8().size(), limit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CappedText,
    ::testing::Values(
        TextCase{"short", QStringLiteral("Editor"), 1, 1},
        TextCase{"exactly_the_limit", QStringLiteral("a"), limit, limit},
        TextCase{"one_byte_over", QStringLiteral("a"), limit + 1, limit - 3},
        TextCase{"one_megabyte", QStringLiteral("a"), 1 << 20, limit - 3},
        TextCase{"two_byte_letters", QStringLiteral("\u00E9"), 600, 510},
        TextCase{"three_byte_letters", QStringLiteral("\u6F22"), 400, 340},
        TextCase{"four_byte_emoji", QStringLiteral("\U0001F600"), 300, 255},
        TextCase{"wide_exactly_the_limit", QStringLiteral("\u00E9"), limit / 2, limit / 2},
        TextCase{"mixed_widths", QStringLiteral("\U0001F600\u6F22\u00E9a"), 200, 102}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ScreenshotMetadataWindow, BothTextsOfAWindowAreCapped)
{
    const std::string huge(1 << 20, 'x');
    const QJsonObject entry = ScreenshotMetadata::window_entry({huge, huge});
    for (const char* member : {"title", "app"}) {
        const QString text = entry.value(QLatin1String(member)).toString();
        EXPECT_LE(text.toUtf8().size(), limit) << member;
        EXPECT_TRUE(text.endsWith(ellipsis)) << member;
    }
    EXPECT_EQ(entry.size(), 2);
}

struct ListCase {
    const char* name;
    std::string title; // of every window
    int windows;
    bool all_fit;
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenWindows : public ::testing::TestWithParam<ListCase> {};

QJsonObject base_meta()
{
    return {{QStringLiteral("resolution"), QStringLiteral("1920x1080")},
            {QStringLiteral("active_window"),
             ScreenshotMetadata::window_entry({std::string(1 << 20, 'a'), "editor"})},
            {QStringLiteral("active_application"), QStringLiteral("editor")},
            {QStringLiteral("timestamp"), QStringLiteral("2026-12-20T09:00:00")}};
}

TEST_P(OpenWindows, ListedInOrderUntilTheRecordWouldPassItsLimit)
{
    const ListCase& c = GetParam();
    std::vector<WindowDescription> windows;
    for (int i = 0; i < c.windows; ++i) {
        windows.push_back({std::to_string(i) + c.title, "app" + std::to_string(i)});
    }
    QJsonObject meta = base_meta();
    ScreenshotMetadata::set_open_windows(meta, windows);

    EXPECT_LE(QJsonDocument(meta).toJson(QJsonDocument::Compact).size(),
              ScreenshotMetadata::max_json_bytes);
    const QJsonArray listed = meta.value(QStringLiteral("open_windows")).toArray();
    for (int i = 0; i < listed.size(); ++i) {
        ASSERT_EQ(listed.at(i).toObject(), ScreenshotMetadata::window_entry(windows[i]))
            << "window " << i;
    }
    if (c.all_fit) {
        EXPECT_EQ(listed.size(), c.windows);
        EXPECT_FALSE(meta.contains(QStringLiteral("open_windows_truncated")));
        return;
    }
    ASSERT_LT(listed.size(), c.windows);
    EXPECT_EQ(meta.value(QStringLiteral("open_windows_truncated")).toInt(-1),
              c.windows - listed.size());
    // One window more would have passed the limit.
    QJsonObject one_more = meta;
    QJsonArray longer = listed;
    longer.append(ScreenshotMetadata::window_entry(windows[listed.size()]));
    one_more[QStringLiteral("open_windows")] = longer;
    EXPECT_GT(QJsonDocument(one_more).toJson(QJsonDocument::Compact).size(),
              ScreenshotMetadata::max_json_bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, OpenWindows,
    ::testing::Values(ListCase{"none", "", 0, true}, ListCase{"a_few", " Editor", 12, true},
                      ListCase{"many_short", " Terminal", 5000, false},
                      ListCase{"many_of_a_megabyte", std::string(1 << 20, 'w'), 100, false},
                      // Escaped in JSON at six bytes each: the limit is on the JSON.
                      ListCase{"control_characters", std::string(2000, '\x01'), 40, false}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A list set again (the same record reused) carries only its own count.
TEST(ScreenshotMetadataWindows, SettingAgainReplacesTheCount)
{
    QJsonObject meta = base_meta();
    ScreenshotMetadata::set_open_windows(
        meta, std::vector<WindowDescription>(500, {std::string(2000, 't'), "app"}));
    ASSERT_TRUE(meta.contains(QStringLiteral("open_windows_truncated")));
    ScreenshotMetadata::set_open_windows(meta, {{"Editor", "editor"}});
    EXPECT_FALSE(meta.contains(QStringLiteral("open_windows_truncated")));
    EXPECT_EQ(meta.value(QStringLiteral("open_windows")).toArray().size(), 1);
}

} // namespace

// The screenshot policy: what the server's members read as, what survives a
// restart, and which windows are never photographed.
#include "core/agent_config.h"
#include "core/screenshot_policy.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

using Withheld = ScreenshotPolicy::Withheld;

QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items) {
        list.append(QString::fromUtf8(item));
    }
    return list;
}

TEST(ScreenshotPolicy, MembersReadSafelyWhateverTheServerSends)
{
    struct Case {
        const char* config;
        bool blur;
        std::initializer_list<const char*> exclude;
        qint64 review_seconds;
    };
    const Case cases[] = {
        {"{}", false, {}, 0},
        {R"({"screenshot_blur": true, "screenshot_review_seconds": 60})", true, {}, 60},
        {R"({"screenshot_blur": 1, "screenshot_review_seconds": "45"})", true, {}, 45},
        {R"({"screenshot_blur": null, "screenshot_review_seconds": -5})", false, {}, 0},
        {R"({"screenshot_blur": false, "screenshot_review_seconds": 1e12})", false, {}, 3600},
        {R"({"screenshot_exclude": ["KeePass", "", "  ", 7, "keepass", "Bank"]})",
         false,
         {"KeePass", "Bank"},
         0},
        {R"({"screenshot_exclude": "1Password"})", false, {"1Password"}, 0},
        {R"({"screenshot_exclude": {"a": "b"}, "screenshot_review_seconds": [60]})", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        const ScreenshotPolicy policy = ScreenshotPolicy::from_config(parse(c.config));
        EXPECT_EQ(policy.blur, c.blur);
        EXPECT_EQ(policy.exclude, texts(c.exclude));
        EXPECT_EQ(policy.review_seconds, c.review_seconds);
    }
}

TEST(ScreenshotPolicy, MergedMembersAreStoredAndReadBackAfterARestart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("AgentConfig.conf"));
    // One excluded text: QSettings reads a list of one back as plain text.
    for (const char* data : {R"({"screenshot_blur": true, "screenshot_exclude": ["KeePassXC"],
              "screenshot_review_seconds": 60, "screenshot_interval": 10})",
                             R"({"screenshot_blur": 1, "screenshot_exclude": ["KeePassXC", "Bank"],
              "screenshot_review_seconds": 30})"}) {
        SCOPED_TRACE(data);
        QFile::remove(file);
        QJsonObject merged;
        {
            QSettings stored(file, QSettings::IniFormat);
            for (const auto& [key, value] :
                 agent_config::merge_server_config(merged, parse(data))) {
                stored.setValue(key, value);
            }
        }
        QJsonObject restarted;
        ScreenshotPolicy::read_back(restarted, QSettings(file, QSettings::IniFormat));
        const ScreenshotPolicy before = ScreenshotPolicy::from_config(merged);
        const ScreenshotPolicy after = ScreenshotPolicy::from_config(restarted);
        EXPECT_EQ(before.blur, ScreenshotPolicy::from_config(parse(data)).blur);
        EXPECT_TRUE(after.blur);
        EXPECT_EQ(after.exclude, before.exclude);
        EXPECT_EQ(after.exclude, ScreenshotPolicy::from_config(parse(data)).exclude);
        EXPECT_EQ(after.review_seconds, before.review_seconds);
        EXPECT_GT(after.review_seconds, 0);
    }
}

TEST(ScreenshotPolicy, AMergeWithoutThePolicyKeepsThePolicyInForce)
{
    QJsonObject config = parse(R"({"screenshot_blur": true, "screenshot_exclude": ["Bank"]})");
    const auto stored = agent_config::merge_server_config(config, parse(R"({"idle_minutes": 3})"));
    for (const auto& pair : stored) {
        EXPECT_FALSE(pair.first.startsWith(QLatin1String("screenshot_b")));
        EXPECT_FALSE(pair.first.startsWith(QLatin1String("screenshot_e")));
    }
    EXPECT_TRUE(ScreenshotPolicy::from_config(config).blur);
    EXPECT_EQ(ScreenshotPolicy::from_config(config).exclude, texts({"Bank"}));
}

// One real title per built-in marker; the server's list plays no part.
TEST(ScreenshotPolicy, EveryBrowsersPrivateWindowIsNeverPhotographed)
{
    struct Case {
        const char* title;
        const char* app;
    };
    const Case cases[] = {
        {"New Incognito tab - Google Chrome", "chrome.exe"},
        {"Bing and 2 more pages - [InPrivate] - Microsoft Edge", "msedge.exe"},
        {"Mozilla Firefox Private Browsing", "firefox"},
        {"Search - Private Window - Brave", "brave"},
        {"New Private Tab - Brave", "brave.exe"},
        {"Explore. Privately. - Tor Browser", "firefox"},
    };
    QStringList markers_met;
    const ScreenshotPolicy policy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(policy.withheld_for(QString::fromUtf8(c.title), QString::fromUtf8(c.app)),
                  Withheld::Private);
        int matched = 0;
        for (const QString& marker : ScreenshotPolicy::private_window_markers()) {
            if (QString::fromUtf8(c.title).contains(marker, Qt::CaseInsensitive)) {
                markers_met.append(marker);
                ++matched;
            }
        }
        EXPECT_EQ(matched, 1) << "each title stands for its own marker";
    }
    // A marker added to the list gets its case here.
    markers_met.removeDuplicates();
    EXPECT_EQ(markers_met.size(), ScreenshotPolicy::private_window_markers().size());
}

TEST(ScreenshotPolicy, ExcludedTitlesAndApplicationsMatchInAnyCase)
{
    struct Case {
        const char* title;
        const char* app;
        Withheld expected;
    };
    const Case cases[] = {
        {"Passwords.kdbx - KeePassXC", "keepassxc", Withheld::Excluded},
        {"Vault", "KEEPASSXC.EXE", Withheld::Excluded},
        {"Online banking - Firefox", "firefox", Withheld::Excluded},
        {"Privacy settings - Google Chrome", "chrome.exe", Withheld::None},
        {"Quarterly report - LibreOffice", "soffice", Withheld::None},
        {"", "", Withheld::None},
    };
    ScreenshotPolicy policy;
    policy.exclude = texts({"KeePassXC", "Banking"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(policy.withheld_for(QString::fromUtf8(c.title), QString::fromUtf8(c.app)),
                  c.expected);
    }
}

TEST(ScreenshotPolicy, SentenceSaysWhatApplies)
{
    ScreenshotPolicy policy;
    EXPECT_EQ(policy.sentence(5), QStringLiteral("Screenshots every 5 min; never of: private "
                                                 "browser windows"));
    policy.blur = true;
    policy.exclude = texts({"KeePassXC", "Bank"});
    policy.review_seconds = 60;
    EXPECT_EQ(policy.sentence(5),
              QStringLiteral("Screenshots every 5 min, blurred; never of: private browser "
                             "windows, KeePassXC, Bank; you can withhold each one for 60 s"));
}

} // namespace

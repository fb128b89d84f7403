// The language the agent takes from its environment: the locale's (LANG,
// LC_ALL), or the AGENT_UI_LANGUAGE override naming an embedded language;
// Arabic mirrors the layout; Qt's own texts follow. Each case is a fresh
// process, as the locale is read once per process.
#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    const char* language;
    const char* direction;
};

QString run_child(const Case& c)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "AGENT_UI_LANGUAGE"}) {
        env.remove(QString::fromLatin1(variable));
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [variable, value] : c.environment) {
        env.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
    }
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(UI_LANGUAGE_CHILD), {});
    if (!child.waitForFinished(30000)) {
        return QStringLiteral("no answer");
    }
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

TEST(UiLanguage, ChosenFromTheEnvironment)
{
    const Case cases[] = {
        {"French locale", {{"LANG", "fr_FR.UTF-8"}}, "fr", "ltr"},
        {"LC_ALL over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "fr", "ltr"},
        {"English locale", {{"LANG", "en_US.UTF-8"}}, "en", "ltr"},
        {"German", {{"LANG", "de_DE.UTF-8"}}, "de", "ltr"},
        {"Spanish of Mexico", {{"LANG", "es_MX.UTF-8"}}, "es", "ltr"},
        {"Simplified Chinese", {{"LANG", "zh_CN.UTF-8"}}, "zh_CN", "ltr"},
        {"Arabic mirrors", {{"LANG", "ar_EG.UTF-8"}}, "ar", "rtl"},
        {"a language not shipped", {{"LANG", "pt_BR.UTF-8"}}, "en", "ltr"},
        {"override", {{"LANG", "en_US.UTF-8"}, {"AGENT_UI_LANGUAGE", "ar"}}, "ar", "rtl"},
        {"override that is a path",
         {{"LANG", "fr_FR.UTF-8"}, {"AGENT_UI_LANGUAGE", "../../../tmp/agent_fr"}},
         "fr",
         "ltr"},
        {"override to English",
         {{"LANG", "de_DE.UTF-8"}, {"AGENT_UI_LANGUAGE", "en"}},
         "en",
         "ltr"},
    };
    for (const Case& c : cases) {
        const QStringList answer = run_child(c).split(QLatin1Char(' '));
        ASSERT_EQ(answer.size(), 4)
            << c.name << ": " << answer.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(answer.at(0).toStdString(), c.language) << c.name;
        EXPECT_EQ(answer.at(1).toStdString(), "installed") << c.name;
        EXPECT_EQ(answer.at(2).toStdString(), c.direction) << c.name;
        // Qt's own buttons speak the language too.
        EXPECT_EQ(answer.at(3) == QLatin1String("&Yes"), std::string(c.language) == "en")
            << c.name << ": " << answer.at(3).toStdString();
    }
}

} // namespace

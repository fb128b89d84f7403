// The shipped translations, one test per language (--gtest_filter='*fr*'):
// every message translated, and nothing a translation could break lost on
// the way: the placeholders, the markup, the keyboard mnemonic and the
// plural forms the language needs.
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <string>
#include <vector>

namespace {

struct Message {
    QString context;
    QString source;
    bool numerus = false;
    bool finished = true;
    QStringList forms; // one, or one per plural form
};

struct TsFile {
    QString language;
    std::vector<Message> messages;
    QString error;
};

std::vector<std::string> shipped_languages()
{
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(AGENT_TRANSLATIONS_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("agent_") && entry.path().extension() == ".ts") {
            codes.push_back(entry.path().stem().string().substr(6));
        }
    }
    return codes;
}

TsFile read_ts(const QString& path)
{
    TsFile file;
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) {
        file.error = QStringLiteral("cannot open ") + path;
        return file;
    }
    QXmlStreamReader xml(&device);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                message.context = context;
                file.messages.push_back(message);
            }
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            file.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{};
            message.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            const auto type = xml.attributes().value(QLatin1String("type"));
            message.finished = type.isEmpty();
            if (!message.numerus) {
                message.forms.append(xml.readElementText());
            }
        } else if (name == QLatin1String("numerusform")) {
            message.forms.append(xml.readElementText());
        }
    }
    if (xml.hasError()) {
        file.error = xml.errorString();
    }
    return file;
}

// The placeholders of a text, sorted: %1 to %9 (also %L1) and %n (%Ln).
QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%L?([1-9]|n)"));
    QStringList found;
    for (auto matches = marker.globalMatch(text); matches.hasNext();) {
        found.append(matches.next().captured(1));
    }
    found.sort();
    return found;
}

// The markup tags of a text, in order.
QStringList tags(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<(/?[A-Za-z][A-Za-z0-9]*)[^>]*>"));
    QStringList found;
    for (auto matches = tag.globalMatch(text); matches.hasNext();) {
        found.append(matches.next().captured(1).toLower());
    }
    return found;
}

// The keyboard mnemonics: an & that is not the written "&&".
int mnemonics(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        ++count;
    }
    return count;
}

// How many plural forms a language has, by Qt's plural rules (those lrelease
// compiles into the .qm): a language missing here needs its entry.
int plural_forms(const QString& language)
{
    static const std::map<QString, int> forms{
        {QStringLiteral("en"), 2}, {QStringLiteral("fr"), 2}, {QStringLiteral("de"), 2},
        {QStringLiteral("es"), 2}, {QStringLiteral("ar"), 6}, {QStringLiteral("zh_CN"), 1},
        {QStringLiteral("zh"), 1}};
    const auto found = forms.find(language);
    return found == forms.end() ? -1 : found->second;
}

class TranslationFile : public ::testing::TestWithParam<std::string> {
protected:
    QString code() const { return QString::fromStdString(GetParam()); }
    TsFile read() const
    {
        return read_ts(QStringLiteral(AGENT_TRANSLATIONS_DIR "/agent_") + code() +
                       QStringLiteral(".ts"));
    }
};

std::string where(const Message& message)
{
    return QString(message.context + QStringLiteral(": \"") + message.source + QLatin1Char('"'))
        .toStdString();
}

TEST_P(TranslationFile, NamesItsLanguageAndHasMessages)
{
    const TsFile file = read();
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_EQ(file.language, code());
    EXPECT_FALSE(file.messages.empty());
}

TEST_P(TranslationFile, EveryMessageIsTranslated)
{
    const TsFile file = read();
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    int unfinished = 0;
    for (const Message& message : file.messages) {
        const bool empty = message.forms.isEmpty() || message.forms.contains(QString());
        if (!message.finished || empty) {
            ++unfinished;
            ADD_FAILURE() << "not translated: " << where(message);
        }
    }
    EXPECT_EQ(unfinished, 0) << "of " << file.messages.size() << " messages";
}

TEST_P(TranslationFile, TranslationsKeepPlaceholdersMarkupAndMnemonic)
{
    const TsFile file = read();
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    for (const Message& message : file.messages) {
        for (const QString& form : message.forms) {
            if (form.isEmpty()) {
                continue; // counted as untranslated
            }
            EXPECT_EQ(placeholders(form), placeholders(message.source))
                << where(message) << " -> \"" << form.toStdString() << '"';
            EXPECT_EQ(tags(form), tags(message.source))
                << where(message) << " -> \"" << form.toStdString() << '"';
            EXPECT_EQ(mnemonics(form), mnemonics(message.source))
                << where(message) << " -> \"" << form.toStdString() << '"';
        }
    }
}

TEST_P(TranslationFile, PluralMessagesHaveTheLanguagesForms)
{
    const TsFile file = read();
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    const int needed = plural_forms(file.language);
    ASSERT_GT(needed, 0) << "no plural rule known for " << file.language.toStdString();
    for (const Message& message : file.messages) {
        if (message.numerus) {
            EXPECT_EQ(message.forms.size(), needed) << where(message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslationFile, ::testing::ValuesIn(shipped_languages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

} // namespace

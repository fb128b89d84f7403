// The proxy row reads back what the user typed in the language shown, with
// the spaces a keyboard gives, as well as the words it lists itself.
#include "core/ui_language.h"
#include "ui/widgets/proxy_choice_row.h"

#include <gtest/gtest.h>
#include <QComboBox>

namespace {

using Mode = ProxyChoice::Mode;

struct TypedCase {
    const char* language;
    const char* typed; // UTF-8
    Mode mode;
    const char* url;
};

class ProxyChoiceRowTyped : public ::testing::TestWithParam<TypedCase> {
protected:
    void TearDown() override { UiLanguage::install(QStringLiteral("en")); }
};

TEST_P(ProxyChoiceRowTyped, ReadsTheChoice)
{
    const TypedCase& c = GetParam();
    ASSERT_TRUE(UiLanguage::install(QString::fromLatin1(c.language)));
    ProxyChoiceRow row(ProxyChoice{Mode::System, {}}, nullptr);
    row.choice_box->setEditText(QString::fromUtf8(c.typed));
    const ProxyChoice chosen = row.choice();
    EXPECT_EQ(chosen.mode, c.mode) << c.typed;
    EXPECT_EQ(chosen.url, QString::fromLatin1(c.url)) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Typed, ProxyChoiceRowTyped,
    ::testing::Values(TypedCase{"en", "Proxy: this one: http://proxy.example:3128", Mode::Manual,
                                "http://proxy.example:3128"},
                      TypedCase{"en", "proxy: none", Mode::None, ""},
                      // French shows "Proxy :" and "celui-ci :" with no-break spaces.
                      TypedCase{"fr", "Proxy : celui-ci : http://proxy.example:3128", Mode::Manual,
                                "http://proxy.example:3128"},
                      TypedCase{"fr", "Proxy\xC2\xA0: celui-ci\xC2\xA0: http://proxy.example:3128",
                                Mode::Manual, "http://proxy.example:3128"},
                      TypedCase{"fr", "Proxy : aucun", Mode::None, ""},
                      TypedCase{"fr", "http://proxy.example:3128", Mode::Manual,
                                "http://proxy.example:3128"}));

} // namespace

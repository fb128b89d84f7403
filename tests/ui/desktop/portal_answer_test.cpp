// The screenshot portal's Response taken apart: only a success carrying a
// file URL of this host with a plain absolute path names a file.
#include "ui/desktop/linux/portal_answer.h"

#include <gtest/gtest.h>
#include <QVariant>

namespace {

struct AnswerCase {
    const char* name;
    uint response;
    QVariant uri;     // invalid: no "uri" entry
    const char* path; // expected; empty: refused
    bool declined = false;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class PortalAnswerCase : public ::testing::TestWithParam<AnswerCase> {};

} // namespace

TEST_P(PortalAnswerCase, NamesAFileOnlyForAPlainLocalUri)
{
    const AnswerCase c = GetParam();
    QVariantMap results;
    if (c.uri.isValid()) {
        results.insert(QStringLiteral("uri"), c.uri);
    }
    const PortalAnswer answer = PortalAnswer::from_response(c.response, results);
    EXPECT_EQ(answer.path, QString::fromUtf8(c.path));
    EXPECT_EQ(answer.declined, c.declined);
    EXPECT_EQ(answer.error.isEmpty(), !answer.path.isEmpty()) << answer.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PortalAnswerCase,
    ::testing::Values(
        AnswerCase{"screenshot", 0, QStringLiteral("file:///home/ann/Pictures/Screenshot.png"),
                   "/home/ann/Pictures/Screenshot.png"},
        AnswerCase{"escaped_name", 0,
                   QStringLiteral("file:///home/ann/Bilder/Bildschirmfoto%20vom%202027.png"),
                   "/home/ann/Bilder/Bildschirmfoto vom 2027.png"},
        AnswerCase{"cancelled", 1, QStringLiteral("file:///home/ann/Pictures/Screenshot.png"), "",
                   true},
        AnswerCase{"other_failure", 2, QVariant(), "", true},
        AnswerCase{"no_uri", 0, QVariant(), ""},
        AnswerCase{"uri_not_a_string", 0, QVariant(42), ""},
        AnswerCase{"web_address", 0, QStringLiteral("https://example.org/Screenshot.png"), ""},
        AnswerCase{"other_host", 0, QStringLiteral("file://fileserver/home/ann/Screenshot.png"),
                   ""},
        AnswerCase{"bare_path", 0, QStringLiteral("/home/ann/Pictures/Screenshot.png"), ""},
        AnswerCase{"relative", 0, QStringLiteral("file:Screenshot.png"), ""},
        AnswerCase{"climbs_out", 0, QStringLiteral("file:///home/ann/Pictures/../.ssh/id_rsa"), ""},
        AnswerCase{"escaped_climb", 0,
                   QStringLiteral("file:///home/ann/Pictures/%2E%2E/.ssh/id_rsa"), ""},
        AnswerCase{"dot_segment", 0, QStringLiteral("file:///home/ann/./Screenshot.png"), ""},
        AnswerCase{"empty_segment", 0, QStringLiteral("file:///home//ann/Screenshot.png"), ""},
        AnswerCase{"nul_in_name", 0, QStringLiteral("file:///home/ann/a%00.png"), ""},
        AnswerCase{"query", 0, QStringLiteral("file:///home/ann/Screenshot.png?x=1"), ""},
        AnswerCase{"folder", 0, QStringLiteral("file:///home/ann/Pictures/"), ""},
        AnswerCase{"root", 0, QStringLiteral("file:///"), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sign-in answers a broken or hostile server may give: ids that are no
// user's, answers of any size, control characters in the texts, and a
// server that speaks only an outdated TLS version.
#include "tests/server/server_fixture.h"
#include "tests/support/self_signed_https_server.h"

#include <QJsonDocument>

namespace {

class SignInAnswersTest : public ServerTest {};

bool has_control_character(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

// The server sets its session cookie as for a real sign-in, but the uid is
// not a whole number above 0: nobody is signed in.
TEST_F(SignInAnswersTest, UidThatIsNoUserSignsNobodyIn)
{
    const struct {
        const char* name;
        QJsonValue uid;
    } cases[] = {
        {"negative", -2},
        {"minus one", -1},
        {"zero", 0},
        {"negative in digits", QStringLiteral("-2")},
        {"fraction", 2.5},
        {"true", true},
        {"a list", QJsonArray{2}},
        {"a map", QJsonObject{{QStringLiteral("id"), 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.set_answered_uid(c.uid);
        auto client = make_client();
        const SignInResult result = client->sign_in();
        EXPECT_EQ(result.failure, SignInFailure::Other);
        EXPECT_TRUE(result.detail.startsWith(QStringLiteral("Unexpected sign-in answer: ")))
            << result.detail.toStdString();
        EXPECT_FALSE(client->uid.has_value());
        EXPECT_FALSE(client->session_id.has_value());
    }
    server.set_answered_uid(QJsonValue(7));
    auto client = make_client();
    ASSERT_TRUE(client->authenticate());
    EXPECT_EQ(client->uid, 7);
}

// Whatever the server sends, the failure text is one line of limited length
// with no control characters; an answer far beyond a sign-in's size fails as
// it arrives.
TEST_F(SignInAnswersTest, FailureTextsAreOneShortLine)
{
    {
        server.inject(
            QStringLiteral("/web/session/authenticate"),
            FakeFault::stream(R"({"jsonrpc":"2.0","id":null,"result":{"uid":false,"name":")", "x",
                              20'000'000, "", R"("}})"));
        auto client = make_client();
        const SignInResult result = client->sign_in();
        EXPECT_EQ(result.failure, SignInFailure::Other);
        EXPECT_EQ(result.detail, QStringLiteral("The server's answer was too large"));
    }
    const QString noisy = QStringLiteral("line one\nline two\r\n\t\x1b[31mred\x07 ") +
                          QString(30'000, QLatin1Char('y'));
    const struct {
        const char* name;
        QJsonObject answer;
    } cases[] = {
        {"unexpected answer",
         QJsonObject{{QStringLiteral("result"), QJsonObject{{QStringLiteral("uid"), false},
                                                            {QStringLiteral("name"), noisy}}}}},
        {"server error",
         QJsonObject{{QStringLiteral("error"),
                      QJsonObject{{QStringLiteral("code"), 200},
                                  {QStringLiteral("data"),
                                   QJsonObject{{QStringLiteral("name"), noisy},
                                               {QStringLiteral("message"), noisy}}}}}}},
        {"server error without a message",
         QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), 200},
                                                           {QStringLiteral("noise"), noisy}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.inject(QStringLiteral("/web/session/authenticate"),
                      FakeFault::raw(QJsonDocument(c.answer).toJson(QJsonDocument::Compact)));
        auto client = make_client();
        const SignInResult result = client->sign_in();
        EXPECT_EQ(result.failure, SignInFailure::Other);
        EXPECT_FALSE(has_control_character(result.detail)) << result.detail.toStdString();
        EXPECT_LE(result.detail.size(), 201);
        EXPECT_TRUE(result.detail.endsWith(QChar(0x2026))) << result.detail.toStdString();
    }
}

TEST_F(SignInAnswersTest, ServerOfOnlyAnOutdatedTlsVersionIsNamedAsSuch)
{
    const SelfSignedHttpsServer old_server(SelfSignedHttpsServer::Protocols::Tls1_0Only);
    OdooAPI client(old_server.url(), QStringLiteral("demo"), QStringLiteral("secret"));
    const SignInResult result = client.sign_in();
    EXPECT_EQ(result.failure, SignInFailure::OutdatedTls) << result.detail.toStdString();
    EXPECT_FALSE(client.uid.has_value());
}

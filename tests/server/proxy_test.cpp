// The proxy choice: which route libcurl is given for each choice, how the
// choice is stored, and every kind of request taking it through a real proxy.
#include "core/settings_keys.h"
#include "server/http_session.h"
#include "server/location_lookup.h"
#include "server/proxy_choice.h"
#include "tests/server/proxy_test_support.h"
#include "tests/server/server_fixture.h"
#include "tests/server/tinyproxy.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>

namespace {

namespace keys = settings_keys::auth;
using Mode = ProxyChoice::Mode;

QSettings auth_settings()
{
    use_private_home();
    return QSettings(settings_keys::organisation, keys::group);
}

TEST(ProxyChoiceTest, EachChoiceGivesLibcurlItsRoute)
{
    const std::string url = "http://odoo.example.com:8069/web/session/authenticate";
    struct Case {
        const char* name;
        ProxyChoice choice;
        std::vector<std::string> system_answer;
        std::string expected;
    };
    const ProxyChoice system{Mode::System, {}};
    const std::vector<Case> cases{
        {"none is direct whatever the system says", {Mode::None, {}}, {"http://p:3128"}, ""},
        {"manual is its own proxy",
         {Mode::Manual, QStringLiteral("http://p:8080")},
         {"direct://"},
         "http://p:8080"},
        {"system direct", system, {"direct://"}, ""},
        {"system proxy", system, {"http://u:pw@p:3128"}, "http://u:pw@p:3128"},
        {"system socks without a version is SOCKS5", system, {"socks://p:1080"}, "socks5://p:1080"},
        {"system socks4 kept", system, {"socks4://p:1080"}, "socks4://p:1080"},
        {"unusable entries skipped", system, {"ftp://p:21", "https://p:443"}, "https://p:443"},
        {"direct before a proxy wins", system, {"direct://", "http://p:3128"}, ""},
        {"no answer is direct", system, {}, ""},
    };
    for (const Case& c : cases) {
        const auto resolver = [&c](const std::string&) { return c.system_answer; };
        EXPECT_EQ(curl_proxy_for(c.choice, url, resolver), c.expected) << c.name;
    }
}

TEST(ProxyChoiceTest, ChoiceFromItsText)
{
    struct Case {
        const char* text;
        ProxyChoice expected;
    };
    for (const Case& c : {
             Case{"Proxy: system", {Mode::System, {}}},
             Case{" SYSTEM ", {Mode::System, {}}},
             Case{"proxy:none", {Mode::None, {}}},
             Case{"Proxy: this one: http://p:3128",
                  {Mode::Manual, QStringLiteral("http://p:3128")}},
             Case{" http://p:3128 ", {Mode::Manual, QStringLiteral("http://p:3128")}},
             Case{"systems.example.com:3128",
                  {Mode::Manual, QStringLiteral("systems.example.com:3128")}},
             Case{"  ", {Mode::Manual, {}}},
         }) {
        EXPECT_EQ(ProxyChoice::from_text(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(ProxyChoiceTest, SystemIsAskedForEachUrl)
{
    std::vector<std::string> asked;
    const auto resolver = [&asked](const std::string& url) {
        asked.push_back(url);
        return url.find("intranet") != std::string::npos
                   ? std::vector<std::string>{"direct://"}
                   : std::vector<std::string>{"http://p:3128"};
    };
    const ProxyChoice system;
    EXPECT_EQ(curl_proxy_for(system, "http://intranet.lan/json", resolver), "");
    EXPECT_EQ(curl_proxy_for(system, "https://odoo.example.com/web", resolver), "http://p:3128");
    EXPECT_EQ(asked, (std::vector<std::string>{"http://intranet.lan/json",
                                               "https://odoo.example.com/web"}));
}

TEST(ProxyChoiceTest, StoredChoiceReadsBackAsStored)
{
    QSettings settings = auth_settings();
    for (const ProxyChoice& choice :
         {ProxyChoice{Mode::None, {}}, ProxyChoice{Mode::Manual, QStringLiteral("http://p:3128")},
          ProxyChoice{Mode::System, {}}}) {
        choice.store();
        EXPECT_EQ(ProxyChoice::stored(), choice) << choice.url.toStdString();
    }
    // Leaving "manual" clears the address it had.
    ProxyChoice{Mode::Manual, QStringLiteral("http://p:3128")}.store();
    ProxyChoice{Mode::None, {}}.store();
    settings.sync();
    EXPECT_FALSE(settings.contains(keys::proxy_url));
    // What cannot be a choice falls back to the system's settings.
    settings.setValue(keys::proxy, QStringLiteral("sometimes"));
    settings.sync();
    EXPECT_EQ(ProxyChoice::stored(), ProxyChoice{});
    settings.setValue(keys::proxy, keys::proxy_manual);
    settings.setValue(keys::proxy_url, QStringLiteral("  "));
    settings.sync();
    EXPECT_EQ(ProxyChoice::stored(), ProxyChoice{});
    settings.remove(keys::proxy);
    settings.remove(keys::proxy_url);
}

TEST(ProxyChoiceTest, PasswordsNeverShow)
{
    struct Case {
        const char* proxy;
        const char* shown;
        bool has_password;
    };
    for (const Case& c : {Case{"http://agent:s3cret@p:3128", "http://agent:***@p:3128", true},
                          Case{"socks5://a:b%40c@p:1080", "socks5://a:***@p:1080", true},
                          Case{"http://agent@p:3128", "http://agent@p:3128", false},
                          Case{"http://p:3128", "http://p:3128", false}}) {
        EXPECT_EQ(masked_proxy(QString::fromUtf8(c.proxy)).toStdString(), c.shown) << c.proxy;
        EXPECT_EQ(proxy_has_password(QString::fromUtf8(c.proxy)), c.has_password) << c.proxy;
    }
}

// Against Debian's tinyproxy: the fake server records the Via header each
// proxy adds, so a request that went direct shows.
class ProxyRouteTest : public ServerTest {
protected:
    void SetUp() override
    {
        if (!Tinyproxy::available()) {
            GTEST_SKIP() << "a real proxy needs tinyproxy (Debian package tinyproxy)";
        }
        use_private_home();
    }
    void TearDown() override
    {
        QSettings settings = auth_settings();
        settings.remove(keys::proxy);
        settings.remove(keys::proxy_url);
        QSettings(settings_keys::organisation, settings_keys::location::group).clear();
    }

    // Signs in, probes, queries and looks up the location with the stored
    // choice; the Via header of each request the server saw.
    QStringList routes_of_every_request_kind()
    {
        server.clear_requests();
        QSettings(settings_keys::organisation, settings_keys::location::group)
            .setValue(settings_keys::location::service_url, server.url());
        auto client = make_client();
        EXPECT_TRUE(client->authenticate());
        EXPECT_TRUE(client->check_connection());
        client->get_user_tasks();
        client->get_location();
        QStringList seen;
        for (const FakeRequest& request : server.requests()) {
            seen.append(request.path + QStringLiteral(" via ") + request.via);
        }
        return seen;
    }

    static void expect_all_through_proxy(const QStringList& seen)
    {
        for (const QString& path :
             {QStringLiteral("/web/session/authenticate"), QStringLiteral("/web/database/selector"),
              QStringLiteral("/web/dataset/call_kw/"), QStringLiteral("/json")}) {
            EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                    [&path](const QString& line) { return line.startsWith(path); }))
                << path.toStdString()
                << " not requested: " << seen.join(QLatin1Char('\n')).toStdString();
        }
        for (const QString& line : seen) {
            EXPECT_TRUE(line.contains(QLatin1String("tinyproxy"))) << line.toStdString();
        }
    }
};

TEST_F(ProxyRouteTest, EveryRequestTakesTheManualProxy)
{
    Tinyproxy proxy({});
    ASSERT_TRUE(proxy.started()) << proxy.output().toStdString();
    const EnvironmentVariable no_env_proxy("http_proxy", QByteArray());
    ProxyChoice{Mode::Manual, proxy.url()}.store();
    expect_all_through_proxy(routes_of_every_request_kind());
}

TEST_F(ProxyRouteTest, SystemChoiceFollowsTheEnvironmentAndNoneIgnoresIt)
{
    Tinyproxy proxy({});
    ASSERT_TRUE(proxy.started()) << proxy.output().toStdString();
    const EnvironmentVariable env_proxy("http_proxy", proxy.url().toUtf8());
    const EnvironmentVariable no_exceptions("no_proxy", QByteArray());
    const EnvironmentVariable no_exceptions_upper("NO_PROXY", QByteArray());
    ProxyChoice{Mode::System, {}}.store();
    expect_all_through_proxy(routes_of_every_request_kind());

    // The environment names a proxy that refuses everything: "none" goes direct.
    const EnvironmentVariable dead_proxy(
        "http_proxy",
        QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()).toUtf8());
    ProxyChoice{Mode::None, {}}.store();
    for (const QString& line : routes_of_every_request_kind()) {
        EXPECT_TRUE(line.endsWith(QLatin1String(" via "))) << line.toStdString();
    }
}

TEST_F(ProxyRouteTest, ProxyAskingForAPasswordHasItsOwnFailure)
{
    Tinyproxy proxy({.user = QStringLiteral("agent"), .password = QStringLiteral("s3cret")});
    ASSERT_TRUE(proxy.started()) << proxy.output().toStdString();
    ProxyChoice{Mode::Manual, proxy.url()}.store();
    // Over HTTP the proxy answers the request; over HTTPS it refuses the tunnel.
    for (const QString& server_url :
         {server.url(),
          QStringLiteral("https://127.0.0.1:%1").arg(FakeOdooServer::unused_port())}) {
        OdooAPI client(server_url, QStringLiteral("demo"), QStringLiteral("secret"));
        const SignInResult result = client.sign_in();
        EXPECT_EQ(result.failure, SignInFailure::ProxyRefused)
            << server_url.toStdString() << ": " << result.detail.toStdString();
    }
}

TEST_F(ProxyRouteTest, ProxyPasswordInTheAddressSignsInAndIsNotLogged)
{
    Tinyproxy proxy({.user = QStringLiteral("agent"), .password = QStringLiteral("s3cret")});
    ASSERT_TRUE(proxy.started()) << proxy.output().toStdString();
    const ApiLogCapture log;
    const EnvironmentVariable env_proxy(
        "http_proxy",
        proxy.url().replace(QLatin1String("://"), QLatin1String("://agent:s3cret@")).toUtf8());
    const EnvironmentVariable no_exceptions("no_proxy", QByteArray());
    ProxyChoice{Mode::System, {}}.store();
    auto client = make_client();
    EXPECT_TRUE(client->authenticate());
    const QStringList lines = log.lines();
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QLatin1String("s3cret")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(
        log.lines_starting(QStringLiteral("INFO Connecting through the proxy http://agent:***@"))
            .isEmpty())
        << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace

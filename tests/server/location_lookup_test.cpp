#include "server/http_session.h"
#include "server/location_lookup.h"
#include "server/odoo_api.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <QSettings>
#include <QTemporaryDir>
#include <thread>

namespace {

// A local stand-in for the geolocation service, on an ephemeral port.
class FakeGeoService final {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit FakeGeoService(Handler handler)
    {
        server_.Get("/json", [this, handler](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            handler(req, res);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FakeGeoService()
    {
        server_.stop();
        thread_.join();
    }
    FakeGeoService(const FakeGeoService&) = delete;
    FakeGeoService& operator=(const FakeGeoService&) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    int requests() const { return requests_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
};

// Settings of this process live in a private folder; Qt fixes the folder at
// the first settings access, so it is chosen once for all tests.
void use_private_home()
{
    static QTemporaryDir home;
    static const bool set = [] {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        return true;
    }();
    Q_UNUSED(set);
}

void use_service(const QString& url)
{
    use_private_home();
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location"))
        .setValue(QStringLiteral("service_url"), url);
}

struct LookupCase {
    const char* name;
    int status;
    const char* body;
    int delay_ms;
    const char* expected;
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.name;
}

class LocationLookupTest : public ::testing::TestWithParam<LookupCase> {
protected:
    void TearDown() override
    {
        QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location")).clear();
    }
};

} // namespace

TEST_P(LocationLookupTest, AnswersOfTheService)
{
    const LookupCase c = GetParam();
    FakeGeoService service([c](const httplib::Request&, httplib::Response& res) {
        if (c.delay_ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.delay_ms));
        }
        res.status = c.status;
        res.set_content(c.body, "application/json");
    });
    use_service(service.url());
    HttpSession http;
    EXPECT_EQ(LocationLookup(http).get_location(), QString::fromUtf8(c.expected));
    EXPECT_EQ(service.requests(), 1); // never repeated
}

INSTANTIATE_TEST_SUITE_P(
    Service, LocationLookupTest,
    ::testing::Values(LookupCase{"city_and_country", 200,
                                 R"({"city":"Zürich","country":"Switzerland"})", 0,
                                 "Zürich, Switzerland"},
                      LookupCase{"no_city", 200, R"({"status":"success","country":"Germany"})", 0,
                                 "Unknown, Germany"},
                      LookupCase{"no_country", 200, R"({"city":"Lyon"})", 0, "Lyon, Unknown"},
                      LookupCase{"empty_object", 200, "{}", 0, "Unknown, Unknown"},
                      LookupCase{"server_error", 500, R"({"city":"Berlin","country":"Germany"})", 0,
                                 "Unknown Location"},
                      LookupCase{"not_json", 200, "<html>busy</html>", 0, "Unknown Location"},
                      LookupCase{"json_array", 200, "[1,2]", 0, "Unknown Location"},
                      LookupCase{"slower_than_two_seconds", 200,
                                 R"({"city":"Late","country":"Land"})", 2600, "Unknown Location"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocationLookup, UnreachableServiceGivesUnknownLocation)
{
    QString url;
    {
        // A port that was just in use and is closed now refuses the connection.
        FakeGeoService gone([](const httplib::Request&, httplib::Response&) {});
        url = gone.url();
    }
    use_service(url);
    HttpSession http;
    EXPECT_EQ(LocationLookup(http).get_location(), QStringLiteral("Unknown Location"));
}

// The lookup is an exchange of the client's session: what the service sets
// lands in the session's cookie jar, and an aborted session sends nothing.
TEST(LocationLookup, GoesThroughTheSession)
{
    FakeGeoService service([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "geo_visit=seen; Path=/");
        res.set_content(R"({"city":"Graz","country":"Austria"})", "application/json");
    });
    use_service(service.url());
    HttpSession http;
    EXPECT_EQ(LocationLookup(http).get_location(), QStringLiteral("Graz, Austria"));
    EXPECT_EQ(http.cookie(QStringLiteral("geo_visit")), QStringLiteral("seen"));

    http.abort_all();
    EXPECT_EQ(LocationLookup(http).get_location(), QStringLiteral("Unknown Location"));
    EXPECT_EQ(service.requests(), 1);
}

// The client's own lookup uses its session the same way.
TEST(LocationLookup, ClientLooksUpThroughItsSession)
{
    FakeGeoService service([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"city":"Oslo","country":"Norway"})", "application/json");
    });
    use_service(service.url());
    OdooAPI client(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("demo"),
                   QStringLiteral("secret"));
    EXPECT_EQ(client.get_location(), QStringLiteral("Oslo, Norway"));
    client.abort_calls();
    EXPECT_EQ(client.get_location(), QStringLiteral("Unknown Location"));
    EXPECT_EQ(service.requests(), 1);
}

TEST(LocationLookup, ServiceUrlSettingAndDefault)
{
    use_private_home();
    QSettings(QStringLiteral("QuorvelClone"), QStringLiteral("Location")).clear();
    EXPECT_EQ(LocationLookup::service_url(), QStringLiteral("http://ip-api.com"));
    use_service(QStringLiteral("https://geo.example.test/"));
    EXPECT_EQ(LocationLookup::service_url(), QStringLiteral("https://geo.example.test"));
}

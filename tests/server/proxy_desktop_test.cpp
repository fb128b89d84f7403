// The "system" proxy choice follows the desktop's own proxy settings (GNOME's,
// read by libproxy), not only the environment. A program of its own: libproxy
// picks the desktop's settings module once, when first used in a process.
#include "core/settings_keys.h"
#include "server/proxy_choice.h"
#include "tests/server/proxy_test_support.h"
#include "tests/server/server_fixture.h"
#include "tests/server/tinyproxy.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

// Whether libproxy's GNOME settings module is installed
// (/usr/lib/<triplet>/libproxy/<version>/modules/config_gnome3.so).
bool gnome_module_installed()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString& triplet : lib.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs)) {
        const QDir libproxy(lib.filePath(triplet + QStringLiteral("/libproxy")));
        for (const QString& version : libproxy.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QFile::exists(
                    libproxy.filePath(version + QStringLiteral("/modules/config_gnome3.so")))) {
                return true;
            }
        }
    }
    return false;
}

class ProxyDesktopTest : public ServerTest {
protected:
    void SetUp() override
    {
        if (!Tinyproxy::available()) {
            GTEST_SKIP() << "a real proxy needs tinyproxy (Debian package tinyproxy)";
        }
        if (!gnome_module_installed()) {
            GTEST_SKIP() << "reading GNOME's proxy settings needs libproxy's GNOME module "
                            "(Debian package libproxy1-plugin-gsettings)";
        }
        use_private_home();
    }
    void TearDown() override { ProxyChoice{}.store(); }

    // GNOME's proxy settings, in GLib's key-file settings backend under the
    // private configuration folder.
    static void write_gnome_settings(const QString& mode, const QString& host, int port)
    {
        const QString folder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
                               QStringLiteral("/glib-2.0/settings");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/keyfile"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        file.write(QStringLiteral("[system/proxy]\nmode='%1'\nignore-hosts=@as []\n\n"
                                  "[system/proxy/http]\nhost='%2'\nport=%3\n")
                       .arg(mode, host)
                       .arg(port)
                       .toUtf8());
    }
};

TEST_F(ProxyDesktopTest, SystemChoiceFollowsGnomesProxySettings)
{
    Tinyproxy proxy({});
    ASSERT_TRUE(proxy.started()) << proxy.output().toStdString();
    const EnvironmentVariable no_env_proxy("http_proxy", QByteArray());
    const EnvironmentVariable backend("GSETTINGS_BACKEND", "keyfile");
    const EnvironmentVariable desktop("DESKTOP_SESSION", "gnome");
    write_gnome_settings(QStringLiteral("manual"), QStringLiteral("127.0.0.1"),
                         proxy.url().section(QLatin1Char(':'), -1).toInt());
    ProxyChoice{}.store();

    auto client = make_client();
    ASSERT_TRUE(client->authenticate());
    const QList<FakeRequest> requests = server.requests();
    ASSERT_FALSE(requests.isEmpty());
    for (const FakeRequest& request : requests) {
        EXPECT_TRUE(request.via.contains(QLatin1String("tinyproxy"))) << request.path.toStdString();
    }
}

} // namespace

// The client in a network namespace of its own, where the server can be
// reached only through a real proxy (tinyproxy) on the other end of a veth
// pair: the system's proxy settings are what makes the sign-in work at all.
#include "server/http_session.h"
#include "server/proxy_choice.h"
#include "tests/server/proxy_test_support.h"
#include "tests/server/server_fixture.h"
#include "tests/server/tinyproxy.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace {

using Mode = ProxyChoice::Mode;

// Runs `command` (a program and its arguments); true when it exits 0.
bool run(const QStringList& command, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    const bool ok = process.waitForFinished(30000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (output) {
        *output = QString::fromLocal8Bit(process.readAll());
    }
    return ok;
}

// A network namespace joined to this one by a veth pair: 10.231.N.1 here,
// 10.231.N.2 there. Only the proxy listens on this side's address.
class ProxyOnlyNamespace final {
public:
    ProxyOnlyNamespace()
        : name_(QStringLiteral("agentproxy%1").arg(::getpid())),
          here_(QStringLiteral("vh%1").arg(::getpid())),
          subnet_(QStringLiteral("10.231.%1").arg(::getpid() % 250 + 1))
    {
        const QString there = QStringLiteral("vn%1").arg(::getpid());
        const QString ip = QStringLiteral("ip");
        const QList<QStringList> steps{
            {ip, QStringLiteral("netns"), QStringLiteral("add"), name_},
            {ip, QStringLiteral("link"), QStringLiteral("add"), here_, QStringLiteral("type"),
             QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), there,
             QStringLiteral("netns"), name_},
            {ip, QStringLiteral("addr"), QStringLiteral("add"),
             host_address() + QStringLiteral("/30"), QStringLiteral("dev"), here_},
            {ip, QStringLiteral("link"), QStringLiteral("set"), here_, QStringLiteral("up")},
            {ip, QStringLiteral("-n"), name_, QStringLiteral("addr"), QStringLiteral("add"),
             subnet_ + QStringLiteral(".2/30"), QStringLiteral("dev"), there},
            {ip, QStringLiteral("-n"), name_, QStringLiteral("link"), QStringLiteral("set"), there,
             QStringLiteral("up")},
            {ip, QStringLiteral("-n"), name_, QStringLiteral("link"), QStringLiteral("set"),
             QStringLiteral("lo"), QStringLiteral("up")},
        };
        for (const QStringList& step : steps) {
            if (!run(step, &failure_)) {
                failure_ = step.join(QLatin1Char(' ')) + QStringLiteral(": ") + failure_;
                return;
            }
        }
        ready_ = true;
    }
    ~ProxyOnlyNamespace()
    {
        run({QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("del"), here_});
        run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"), name_});
    }
    ProxyOnlyNamespace(const ProxyOnlyNamespace&) = delete;
    ProxyOnlyNamespace& operator=(const ProxyOnlyNamespace&) = delete;

    bool ready() const { return ready_; }
    QString failure() const { return failure_; }
    QString host_address() const { return subnet_ + QStringLiteral(".1"); }
    QString client_address() const { return subnet_ + QStringLiteral(".2"); }

    // Runs `work` on a thread that has entered the namespace: every socket
    // it opens is inside. False when the thread could not enter.
    bool run_inside(const std::function<void()>& work) const
    {
        bool entered = false;
        std::thread inside([&] {
            const int fd = ::open(("/run/netns/" + name_.toStdString()).c_str(), O_RDONLY);
            entered = fd >= 0 && ::setns(fd, CLONE_NEWNET) == 0;
            if (fd >= 0) {
                ::close(fd);
            }
            if (entered) {
                work();
            }
        });
        inside.join();
        return entered;
    }

private:
    QString name_;
    QString here_;
    QString subnet_;
    QString failure_;
    bool ready_ = false;
};

class ProxyNamespaceTest : public ServerTest {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "a network namespace needs root (ip netns, setns)";
        }
        if (!Tinyproxy::available()) {
            GTEST_SKIP() << "a real proxy needs tinyproxy (Debian package tinyproxy)";
        }
        use_private_home();
        pauses_ = HttpSession::retry_pauses();
        HttpSession::set_retry_pauses({}); // refusals are expected; their pauses are not under test
    }
    void TearDown() override
    {
        HttpSession::set_retry_pauses(pauses_);
        ProxyChoice{}.store();
    }

    HttpSession::RetryPauses pauses_{};
};

TEST_F(ProxyNamespaceTest, ServerReachableOnlyThroughTheSystemsProxy)
{
    const ProxyOnlyNamespace space;
    if (!space.ready() && space.failure().contains(QLatin1String("Operation not permitted"))) {
        GTEST_SKIP() << "a network namespace needs CAP_NET_ADMIN, which this root lacks: "
                     << space.failure().toStdString();
    }
    ASSERT_TRUE(space.ready()) << space.failure().toStdString();
    Tinyproxy::Options where;
    where.listen = space.host_address();
    where.allow = space.client_address();
    Tinyproxy proxy(where);
    ASSERT_TRUE(proxy.started()) << proxy.output().toStdString();
    const EnvironmentVariable env_proxy("http_proxy", proxy.url().toUtf8());
    const EnvironmentVariable no_exceptions("no_proxy", QByteArray());
    const EnvironmentVariable no_exceptions_upper("NO_PROXY", QByteArray());

    struct Case {
        const char* name;
        ProxyChoice choice;
        bool reachable;
    };
    for (const Case& c : {Case{"system", {Mode::System, {}}, true},
                          Case{"this one", {Mode::Manual, proxy.url()}, true},
                          Case{"none", {Mode::None, {}}, false}}) {
        c.choice.store();
        server.clear_requests();
        const bool entered = space.run_inside([&] {
            auto client = make_client();
            const SignInResult result = client->sign_in();
            EXPECT_EQ(result.ok(), c.reachable) << c.name << ": " << result.detail.toStdString();
            if (!c.reachable) {
                EXPECT_EQ(result.failure, SignInFailure::Unreachable) << c.name;
            }
            EXPECT_EQ(client->check_connection(), c.reachable) << c.name;
        });
        ASSERT_TRUE(entered) << "could not enter the namespace";
        for (const FakeRequest& request : server.requests()) {
            EXPECT_TRUE(request.via.contains(QLatin1String("tinyproxy")))
                << c.name << ": " << request.path.toStdString();
        }
        EXPECT_EQ(server.requests().isEmpty(), !c.reachable) << c.name;
    }
}

} // namespace

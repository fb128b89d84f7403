#include "tests/server/server_fixture.h"

#include <mutex>

namespace {

std::mutex capture_mutex;
QStringList captured;

void capture_handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) != QLatin1String("agent_api")) {
        return;
    }
    const char* level = type == QtDebugMsg     ? "DEBUG"
                        : type == QtInfoMsg    ? "INFO"
                        : type == QtWarningMsg ? "WARNING"
                                               : "ERROR";
    std::lock_guard lock(capture_mutex);
    captured.append(QString::fromLatin1(level) + QLatin1Char(' ') + message);
}

} // namespace

ApiLogCapture::ApiLogCapture()
{
    {
        std::lock_guard lock(capture_mutex);
        captured.clear();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("agent_api.debug=true"));
    previous_ = qInstallMessageHandler(capture_handler);
}

ApiLogCapture::~ApiLogCapture()
{
    qInstallMessageHandler(previous_);
}

QStringList ApiLogCapture::lines() const
{
    std::lock_guard lock(capture_mutex);
    return captured;
}

QStringList ApiLogCapture::lines_starting(const QString& prefix) const
{
    QStringList matching;
    for (const QString& line : lines()) {
        if (line.startsWith(prefix)) {
            matching.append(line);
        }
    }
    return matching;
}

ServerTest::ServerTest()
{
    user_id = server.add_user(QStringLiteral("demo"), QStringLiteral("secret"),
                              QStringLiteral("Demo User"));
}

std::unique_ptr<OdooAPI> ServerTest::make_client(const QString& password)
{
    return std::make_unique<OdooAPI>(server.url(), QStringLiteral("demo"), password);
}

std::unique_ptr<OdooAPI> ServerTest::signed_in_client()
{
    auto client = make_client();
    EXPECT_TRUE(client->authenticate());
    server.clear_requests();
    return client;
}

// Every operation of the client reads the same server answer: the bytes of
// one input, sent as the JSON body of an HTTP 200 by the fake server. The
// client must turn whatever arrives into its neutral results, never crash.
#include "server/odoo_api.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <cstddef>
#include <cstdint>
#include <QCoreApplication>
#include <QJsonObject>

namespace {

FakeOdooServer* server = nullptr;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet); // the client's error lines, once per input
    server = new FakeOdooServer(); // lives for the whole run
    server->add_user(QStringLiteral("demo"), QStringLiteral("secret"), QStringLiteral("Demo"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char*>(data), int(size));
    server->clear_faults();
    server->clear_requests(); // the log would grow for the whole run
    server->inject(QStringLiteral("*"), FakeFault::raw(answer).repeat(-1));

    // A fresh client each time: an answer may sign it out for good.
    OdooAPI client(server->url(), QStringLiteral("demo"), QStringLiteral("secret"));
    client.uid = 2;
    client.is_online = true;
    client.get_user_tasks();
    client.get_today_stats();
    client.get_today_tasks_stats();
    client.get_recent_screenshots_server(24);
    client.get_active_session();
    client.start_tracking(1, 2, std::nullopt, QStringLiteral("local_1"));
    client.stop_tracking(1, 50);
    client.get_config();
    client.upload_screenshot(1, QStringLiteral("SU1H"));
    client.get_newest_screenshot_id(1);
    client.authenticate();
    return 0;
}

// agent_demo_server: a stand-in Odoo server with the time-tracking module for
// trying the agent without a real server.
//
//   agent_demo_server [--host H] [--port P] [--data FILE]
//   agent_demo_server --set-agent-server-url URL [--set-agent-database DB]
//                                                  (writes the agent's connection settings, exits)
//   agent_demo_server --probe URL                  (exit 0 when a server answers there as the
//   agent's probe expects)
#include "core/settings_keys.h"
#include "server/odoo_api.h"
#include "tools/demo_server/demo_seed.h"
#include "tools/demo_server/demo_store.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString default_data_file()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("demo_odoo.sqlite"));
}

// The agent reads its server address and database from QSettings("QuorvelClone",
// "Auth"); an empty value leaves that setting as it is.
int set_agent_connection(const QString& url, const QString& database)
{
    QSettings settings(settings_keys::organisation, settings_keys::auth::group);
    if (!url.isEmpty()) {
        settings.setValue(settings_keys::auth::odoo_url, url);
    }
    if (!database.isEmpty()) {
        settings.setValue(settings_keys::auth::odoo_db, database);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(settings.fileName()));
        return 1;
    }
    std::printf("Agent server %s, database %s (in %s)\n",
                qPrintable(settings.value(settings_keys::auth::odoo_url).toString()),
                qPrintable(settings.value(settings_keys::auth::odoo_db).toString()),
                qPrintable(settings.fileName()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Block the stop signals before any thread starts, so that only the
    // main thread's sigwait() receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(settings_keys::organisation);
    QCoreApplication::setApplicationName(QStringLiteral("AgentDemoServer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Demo Odoo server for the time-tracking agent"));
    parser.addHelpOption();
    const QCommandLineOption host_option(QStringLiteral("host"),
                                         QStringLiteral("Address to listen on."),
                                         QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port_option(QStringLiteral("port"),
                                         QStringLiteral("Port to listen on."),
                                         QStringLiteral("port"), QStringLiteral("8069"));
    const QCommandLineOption data_option(QStringLiteral("data"),
                                         QStringLiteral("SQLite file for entries and screenshots."),
                                         QStringLiteral("file"), default_data_file());
    const QCommandLineOption url_option(
        QStringLiteral("set-agent-server-url"),
        QStringLiteral("Write the agent's server URL setting and exit."), QStringLiteral("url"));
    const QCommandLineOption database_option(
        QStringLiteral("set-agent-database"),
        QStringLiteral("Write the agent's database setting and exit."), QStringLiteral("name"));
    const QCommandLineOption probe_option(
        QStringLiteral("probe"), QStringLiteral("Exit 0 when a server answers at the URL."),
        QStringLiteral("url"));
    const QCommandLineOption idle_option(
        QStringLiteral("idle-minutes"),
        QStringLiteral("Idle limit the server's agent configuration gives (default 5)."),
        QStringLiteral("minutes"));
    const QCommandLineOption idle_policy_option(
        QStringLiteral("idle-time-policy"),
        QStringLiteral("What an idle stop does with the idle time: keep, ask or discard "
                       "(default ask)."),
        QStringLiteral("policy"), QStringLiteral("ask"));
    const QCommandLineOption review_option(
        QStringLiteral("screenshot-review-seconds"),
        QStringLiteral("How long each screenshot waits on the user's computer, which may "
                       "withhold it, before it is sent (default 60; 0 sends at once)."),
        QStringLiteral("seconds"), QStringLiteral("60"));
    parser.addOptions({host_option, port_option, data_option, url_option, database_option,
                       probe_option, idle_option, idle_policy_option, review_option});
    parser.process(app);

    if (parser.isSet(url_option) || parser.isSet(database_option)) {
        return set_agent_connection(parser.value(url_option), parser.value(database_option));
    }
    if (parser.isSet(probe_option)) {
        OdooAPI client(parser.value(probe_option), QString(), QString());
        return client.check_connection() ? 0 : 1;
    }

    bool port_ok = false;
    const int port = parser.value(port_option).toInt(&port_ok);
    if (!port_ok || port <= 0 || port > 65535) {
        std::fprintf(stderr, "Invalid port: %s\n", qPrintable(parser.value(port_option)));
        return 2;
    }
    const QString data_file = parser.value(data_option);
    QDir().mkpath(QFileInfo(data_file).absolutePath());
    DemoStore store(data_file);
    if (!store.ok()) {
        std::fprintf(stderr, "Could not open %s: %s\n", qPrintable(data_file),
                     qPrintable(store.error()));
        return 1;
    }

    FakeOdooServer server(
        FakeOdooServer::Options{parser.value(host_option), port, QStringLiteral("odoo"), 5});
    if (!server.is_listening()) {
        std::fprintf(stderr, "Could not listen on %s:%d\n", qPrintable(parser.value(host_option)),
                     port);
        return 1;
    }
    demo_seed::populate(server);
    {
        QJsonObject config = server.config();
        // The demo shows the review: each screenshot waits a minute before it is sent.
        config.insert(QStringLiteral("screenshot_review_seconds"),
                      std::max(0, parser.value(review_option).toInt()));
        if (parser.isSet(idle_option)) {
            config.insert(QStringLiteral("idle_minutes"), parser.value(idle_option).toInt());
        }
        // The demo lets the user choose what an idle stretch counts as.
        config.insert(QStringLiteral("idle_time_policy"), parser.value(idle_policy_option));
        server.set_config(config);
    }
    store.attach(server);

    std::printf("Demo Odoo server on %s (database \"odoo\", user %s, password %s)\n"
                "Entries and screenshots are kept in %s\n",
                qPrintable(server.url()), demo_seed::login, demo_seed::password,
                qPrintable(data_file));
    std::fflush(stdout);

    int received = 0;
    sigwait(&stop_signals, &received);
    server.stop();
    return 0;
}

#include "bench/support/agent_driving.h"

#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/desktop/credential_store.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace agent_driving {

void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool wait_until(const std::function<bool()>& done, int limit_ms)
{
    QDeadlineTimer deadline(limit_ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        run_for(50);
    }
    return true;
}

QByteArray xdotool(const QString& display, const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("xdotool"), args);
    process.waitForFinished(10000);
    return process.readAllStandardOutput().trimmed();
}

QByteArray visible_window(const QString& display, const QString& title)
{
    return xdotool(display, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')})
        .split('\n')
        .first();
}

bool remember_password(const QString& password)
{
    QObject context;
    bool finished = false;
    bool ok = false;
    CredentialStore().write(CredentialStore::password_entry, password, &context, [&](bool success) {
        ok = success;
        finished = true;
    });
    return wait_until([&] { return finished; }, 20000) && ok;
}

void write_agent_settings(const QTemporaryDir& home, const QString& server_url, const QString& user)
{
    const QString config_home = home.filePath(QStringLiteral(".config"));
    QSettings auth(config_home + QStringLiteral("/QuorvelClone/Auth.conf"), QSettings::IniFormat);
    auth.setValue(QStringLiteral("odoo_url"), server_url);
    auth.setValue(QStringLiteral("odoo_db"), QStringLiteral("odoo"));
    auth.setValue(QStringLiteral("username"), user);
    auth.sync();
    QSettings location(config_home + QStringLiteral("/QuorvelClone/Location.conf"),
                       QSettings::IniFormat);
    location.setValue(QStringLiteral("service_url"),
                      QStringLiteral("http://127.0.0.1:%1").arg(FakeOdooServer::unused_port()));
    location.sync();
}

bool start_agent(QProcess& agent, const QString& executable, const QString& display,
                 const QTemporaryDir& home, const QProcessEnvironment& extra,
                 const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("LOCALAPPDATA"), home.filePath(QStringLiteral("AppData")));
    env.remove(QStringLiteral("QT_ACCESSIBILITY"));
    // The benches find the windows by their English titles.
    env.insert(QStringLiteral("AGENT_UI_LANGUAGE"), QStringLiteral("en"));
    for (const QString& key : extra.keys()) {
        env.insert(key, extra.value(key));
    }
    agent.setProcessEnvironment(env);
    agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    agent.start(executable, arguments);
    return agent.waitForStarted(10000);
}

} // namespace agent_driving

#pragma once

#include <functional>
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;
class QTemporaryDir;

// What the benches that run the real agent do to it from outside: wait while
// the event loop runs, drive its windows with xdotool on its display, and
// leave a password in the credential store for "Remember me".
namespace agent_driving {

// The bench's user on the fake server, the agent's window titles and the
// model reads a bench counts.
inline const QString user = QStringLiteral("bench");
inline const QString password = QStringLiteral("bench-password");
inline const QString main_title = QStringLiteral("Time Tracking");
inline const QString login_title = QStringLiteral("Time Tracking - Login");
inline const QString task_path = QStringLiteral("/web/dataset/call_kw/project.task/search_read");
inline const QString entry_path =
    QStringLiteral("/web/dataset/call_kw/time.tracking.entry/search_read");

// Runs the event loop for `ms`.
void run_for(int ms);
// Runs the event loop until `done` or `limit_ms`; true when done.
bool wait_until(const std::function<bool()>& done, int limit_ms);
// xdotool on `display` (each call at most 10 s); its standard output, trimmed.
QByteArray xdotool(const QString& display, const QStringList& args);
// The id of the first visible window titled exactly `title`; empty when none.
QByteArray visible_window(const QString& display, const QString& title);
// Writes `password` as the remembered password; true when the store kept it.
bool remember_password(const QString& password);
// Settings of an agent whose home is `home`: the server at `server_url`,
// database "odoo", `user` signed in last, and a geolocation service on a port
// nothing listens on (so no lookup leaves the machine).
void write_agent_settings(const QTemporaryDir& home, const QString& server_url,
                          const QString& user);
// Starts `executable` in `agent` on `display` with `home` as its home, data and
// settings folder, accessibility off (as on most desks), and `extra` over the
// environment (a locale, a time zone, a moved clock), `arguments` on its command
// line; false when it did not start.
bool start_agent(QProcess& agent, const QString& executable, const QString& display,
                 const QTemporaryDir& home, const QProcessEnvironment& extra = {},
                 const QStringList& arguments = {});

} // namespace agent_driving

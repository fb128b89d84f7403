#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Installs the agent's log handler: lines "YYYY-MM-DD HH:MM:SS,mmm - <logger> - <LEVEL> -
// <message>" at INFO and above, to `log_path` (default: time_tracking_agent.log in the data folder)
// and to standard error; every console line (print_console_line) also goes to the file, as an
// INFO line of agent_offline. Safe to call more than once; the last call's file wins. A log file
// that is a link, or lies in a folder that is one, is not written (standard error says so).
void install_agent_log_handler(const QString& log_path = QString());

// Formats one log line (without the newline); exposed for tests.
QString format_log_line(const QDateTime& when, const QString& logger, QtMsgType type,
                        const QString& message);

#include "store/log_setup.h"

#include "platform/console_line.h"
#include "store/data_paths.h"
#include "store/private_files.h"
#include "store/repeated_lines.h"

#include <cstdio>
#include <cstdlib>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex log_mutex;
QFile* log_file = nullptr; // guarded by log_mutex; lives until process exit

const char* level_name(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "DEBUG";
    case QtInfoMsg:
        return "INFO";
    case QtWarningMsg:
        return "WARNING";
    case QtCriticalMsg:
        return "ERROR";
    case QtFatalMsg:
        return "CRITICAL";
    }
    return "INFO";
}

// Where a line goes besides the file: a console line is on standard output already.
enum class AlsoTo { StandardError, Nowhere };

void write_line(const QString& logger, QtMsgType type, const QString& msg, AlsoTo also)
{
    const QDateTime when = QDateTime::currentDateTime();
    QMutexLocker lock(&log_mutex);
    static RepeatedLines repeats;
    for (const RepeatedLines::Line& line :
         repeats.admit({logger, type, msg}, RepeatedLines::Clock::now())) {
        // Qt's own warnings (category "default", "qt.*") go to stderr in the same shape.
        const QByteArray text =
            format_log_line(when, line.logger, line.type, line.message).toUtf8() + '\n';
        if (also == AlsoTo::StandardError) {
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
            std::fflush(stderr);
        }
        const bool ours = line.logger == QLatin1String("agent_api") ||
                          line.logger == QLatin1String("agent_offline");
        if (ours && log_file && log_file->isOpen()) {
            log_file->write(text);
            log_file->flush();
        }
    }
}

void agent_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (type == QtDebugMsg) {
        return; // INFO and above only
    }
    const QString logger = context.category ? QString::fromUtf8(context.category) : QString();
    write_line(logger, type, msg, AlsoTo::StandardError);
    if (type == QtFatalMsg) {
        std::abort();
    }
}

// The windows', the tracking controller's and the probes' lines, under the
// agent's own logger: on Windows a GUI program's standard output goes nowhere.
void log_console_line(const std::string& line)
{
    write_line(QStringLiteral("agent_offline"), QtInfoMsg, QString::fromStdString(line),
               AlsoTo::Nowhere);
}

} // namespace

QString format_log_line(const QDateTime& when, const QString& logger, QtMsgType type,
                        const QString& message)
{
    return QLocale::c().toString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss,zzz")) +
           QStringLiteral(" - ") + logger + QStringLiteral(" - ") +
           QLatin1String(level_name(type)) + QStringLiteral(" - ") + message;
}

void install_agent_log_handler(const QString& log_path)
{
    const QString path = log_path.isEmpty()
                             ? get_app_data_path(QStringLiteral("time_tracking_agent.log"))
                             : log_path;
    {
        QMutexLocker lock(&log_mutex);
        auto* file = new QFile(path);
        const QString refused = link_refusal(path);
        if (!refused.isEmpty()) {
            // Not through a link: the lines would land in whatever file it names.
            const QByteArray text =
                refused.toLocal8Bit() + "; the log goes to standard error only\n";
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
            std::fflush(stderr);
            delete file;
            file = nullptr;
        } else if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            delete file;
            file = nullptr;
        } else {
            keep_file_private(path);
        }
        delete log_file;
        log_file = file;
    }
    QLoggingCategory::setFilterRules(
        QStringLiteral("agent_api.debug=false\nagent_offline.debug=false"));
    qInstallMessageHandler(agent_message_handler);
    set_console_line_sink(&log_console_line);
}

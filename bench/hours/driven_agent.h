#pragma once

#include "bench/support/private_display.h"

#include <memory>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The real agent on a private display, driven as a user would: signed in with
// the remembered password, a task card's ▶ pressed, the header's ■ pressed,
// the process killed, restarted or stopped as a suspended laptop is. What it
// shows is read off its pixels; what it prints is kept in `log_path()`.
class DrivenAgent final {
public:
    // `executable` against the server at `server_url`, signed in as `user`.
    DrivenAgent(QString executable, QString server_url, QString user);
    ~DrivenAgent();
    DrivenAgent(const DrivenAgent&) = delete;
    DrivenAgent& operator=(const DrivenAgent&) = delete;

    // Starts the process and signs in; false (and `error()`) when no main
    // window with its task cards came up.
    bool start();
    // Ends the process as its user closing it would (SIGTERM), waiting for it.
    void quit();
    // SIGKILL: nothing of the agent runs on, nothing is written at the end.
    void kill_hard();
    // SIGSTOP / SIGCONT: the process stands still as on a suspended laptop.
    void suspend();
    void resume();
    bool running() const;

    // Presses ▶ on the `card`-th task card from the top (0 first).
    void press_play(int card);
    // Presses the header's button (■ while tracking, ▶ otherwise).
    void press_header();
    // Whether the header's button shows the tracking colour.
    bool tracking();
    // Waits up to `limit_ms` for `tracking()` to be `wanted`.
    bool wait_tracking(bool wanted, int limit_ms);

    // Runs the agent without the right to override file permissions, so a
    // file of another user is read-only to it. For the next start().
    void drop_file_override(bool on) { drop_override_ = on; }
    // The agent's data folder (its SQLite store lies there).
    QString data_folder() const;
    QString log_path() const { return home_.filePath(QStringLiteral("agent.log")); }
    // The agent's standard output and its log file so far.
    QString log_text() const;
    // The text tesseract reads in the whole main window.
    QString window_text();
    // Saves the main window's picture to `path` (for working out the layout).
    bool save_window(const QString& path);
    QString error() const { return error_; }

private:
    bool sign_in();
    // How far the notices between header and cards push the cards down.
    int notice_height();
    void click_from_right(int x, int y);

    QString executable_;
    QString server_url_;
    QString user_;
    PrivateDisplay display_;
    QTemporaryDir home_;
    std::unique_ptr<QProcess> process_;
    QByteArray main_;
    int width_ = 0;
    bool drop_override_ = false;
    QString error_;
};

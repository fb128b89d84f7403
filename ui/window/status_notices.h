#pragma once

#include "ui/window/sync_state.h"

#include <optional>
#include <QDateTime>
#include <QObject>
#include <QString>

class NoticeBar;
class OdooAPI;
class OfflineDatabase;
struct PendingCounts;
class QLabel;
class QSystemTrayIcon;
class SyncWorker;

// Shows the user where the data stands and what went wrong, on the UI thread:
// the header's sync-state line (counts from the store,
// refreshed when a sync pass ends or a row is queued), the signed-out bar
// with its password prompt, the write-failure bar, and the bar that says the
// password of "Remember me" was not kept (a failed credential store write;
// this class places that bar below the write-failure one). The first two
// bars come with a tray balloon; the write-failure one is repeated at most
// once a minute.
class StatusNotices final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusNotices)

public:
    StatusNotices(OdooAPI& api, OfflineDatabase& db, QLabel& sync_line, NoticeBar& signed_out_bar,
                  NoticeBar& write_failure_bar, QObject* parent = nullptr);

    // The tray icon, once it exists, for the balloons.
    void set_tray(QSystemTrayIcon* tray) { tray_ = tray; }
    // Follows the worker's passes (queued to this thread).
    void watch(SyncWorker& worker);

    // Reads the counts and the session state again and shows them.
    void refresh();
    // After each attempt to queue a row: nullopt when it was written,
    // otherwise why not. A success hides the write-failure bar.
    void report_write(const std::optional<QString>& failure);

    QString sync_text() const { return text_; }
    // What the sync-state line says of a server that does not keep offline
    // times; empty on any other.
    QString offline_times_note() const;
    // The desktop answers no idle time: a bar says that idle stops are off
    // (the user may put it away).
    void show_idle_unavailable();

    // The English source texts; shown through shown_text().
    static inline const QString signed_out_message =
        QStringLiteral(QT_TR_NOOP("The server signed you out. Sign in again to send your time."));
    static inline const QString wrong_user_message =
        QStringLiteral(QT_TR_NOOP("The server signed you in as a different user, so nothing is "
                                  "sent. Sign out and sign in again to send your time."));
    static QString write_failure_message(const QString& reason)
    {
        return tr("Your time is not being saved on this computer: %1").arg(reason);
    }
    // What the user can do about it, after write_failure_message.
    static QString write_failure_next_step(const QString& folder)
    {
        return tr("Free disk space or check permissions of %1").arg(folder);
    }
    static constexpr qint64 write_failure_repeat_ms = 60000;
    static inline const QString idle_unavailable_message = QStringLiteral(
        QT_TR_NOOP("Idle time is not available on this desktop, so idle stops are off."));
    static inline const QString password_not_kept_message =
        QStringLiteral(QT_TR_NOOP("Your password could not be saved: this desktop has no working "
                                  "keyring. You will be asked for it at the next start."));
    // One of the source texts above in the user's language.
    static QString shown_text(const QString& source) { return tr(source.toUtf8().constData()); }

signals:
    // The line's text, after every refresh (the tray repeats it).
    void sync_text_changed(const QString& text);

private:
    // The store's counts; nullopt when they cannot be read.
    std::optional<PendingCounts> read_counts() const;
    // Shows the counts (none when absent) and the session state.
    void show_counts(const std::optional<PendingCounts>& counts);
    void on_delivery_started();
    void on_pass_finished();
    void show_session_state(SessionState state);
    void balloon(const QString& text);
    void show_password_not_kept();
    // The bar's password signed in: it replaces a remembered one.
    void remember_typed_password();
    // The folder that holds the store, as the user's system writes it.
    QString store_folder() const;

    OdooAPI& api_;
    OfflineDatabase& db_;
    QLabel& sync_line_;
    NoticeBar& signed_out_bar_;
    NoticeBar& write_failure_bar_;
    NoticeBar* password_not_kept_bar_ = nullptr; // a child of the window, like the others
    NoticeBar* idle_unavailable_bar_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;

    QString text_;
    bool sending_ = false;
    std::optional<QDateTime> up_to_date_at_;
    std::optional<SessionState> shown_session_;
    bool password_given_ = false; // a typed password waits for the next pass
    QString typed_password_;      // that password, until the pass has answered
    std::optional<QDateTime> last_write_notice_;
    bool store_failing_ = false;                  // the write-failure bar stands
    std::optional<qint64> offline_seconds_moved_; // the server does not keep offline times
};

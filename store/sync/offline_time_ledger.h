#pragma once

#include <optional>
#include <QHash>
#include <QString>

class OfflineDatabase;

// What a server that dates entries when it handles them (not at the recorded
// times sent) did to the user's hours: how late each session's start reached
// it, and how many seconds the sessions' lengths moved in all. The total is
// kept in the store per server and database, so that it outlives the run.
class OfflineTimeLedger final {
public:
    explicit OfflineTimeLedger(OfflineDatabase& db) : db_(db) {}

    // The start of `session` reached the server `late_seconds` after the
    // user started it.
    void start_sent(const QString& session, qint64 late_seconds);
    // The stop of `session` reached the server `late_seconds` after the user
    // stopped: the session's length on the server moved by the difference of
    // the two delays. Adds it to the total of `server` and returns the new
    // total; nullopt when the length moved by no more than the tolerance.
    std::optional<qint64> stop_sent(const QString& server, const QString& session,
                                    qint64 late_seconds);
    // The seconds moved so far on `server` (0 when none or unreadable).
    qint64 total(const QString& server);

    // "{25 min} of work done offline was dated when it was sent".
    static QString moved_text(qint64 moved_seconds);
    // "This server does not keep offline times: " and moved_text; the plain
    // not_kept_message while nothing moved.
    static QString note(qint64 moved_seconds);
    // The English source of not_kept_text().
    static inline const QString not_kept_message = QStringLiteral(
        QT_TRANSLATE_NOOP("OfflineTimeLedger", "This server does not keep offline times: work "
                                               "done offline is dated when it is sent"));
    // not_kept_message in the user's language.
    static QString not_kept_text();
    // Said after a sleep of `seconds` ended a session on such a server: it
    // ends an entry when the stop arrives, so the sleep was paid.
    static QString slept_text(qint64 seconds);

private:
    static QString key(const QString& server);

    OfflineDatabase& db_;
    QHash<QString, qint64> start_delay_; // by session, until its stop is sent
};

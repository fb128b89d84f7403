#pragma once

#include "tools/fake_odoo/fake_odoo_server.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The sessions a bench's user truly worked, as the bench did them, and how
// the server's entries compare with them.
class SessionLedger final {
public:
    struct Session {
        qint64 task_id = 0;
        QDateTime start; // UTC
        QDateTime end;   // UTC; invalid while it runs
    };

    // What the server keeps against the truth.
    struct Score {
        // In milliseconds: the server keeps whole seconds, the truth is finer.
        qint64 true_ms = 0;
        // Sum over sessions of |server length - true length|, plus the whole
        // length of entries that match no session.
        qint64 error_ms = 0;
        int entries = 0;
        int left_running = 0;     // entries with no end
        int split_sessions = 0;   // sessions with more than one entry
        int extra_entries = 0;    // entries beyond one a session, and unmatched ones
        int missing_sessions = 0; // sessions with no entry at all
        int wrong_task = 0;       // entries of a session's time on another task
        double error_percent() const
        {
            return true_ms > 0 ? 100.0 * double(error_ms) / double(true_ms) : 0.0;
        }
    };

    // The user starts work on `task_id` at `at`, ending the session that ran.
    void begin(qint64 task_id, const QDateTime& at);
    // The user's work ends at `at` (a stop, a crash, a closed lid).
    void end(const QDateTime& at);
    bool working() const;
    // The task of the running session; 0 when none runs.
    qint64 current_task() const;
    const QList<Session>& sessions() const { return sessions_; }

    // `entries` (one user's) against the sessions: each entry belongs to the
    // session it overlaps most; an open entry runs until `now`.
    Score score(const QList<FakeEntry>& entries, const QDateTime& now) const;

    // One line per session and entry, for the bench's log.
    QString describe(const QList<FakeEntry>& entries) const;

private:
    QList<Session> sessions_;
};

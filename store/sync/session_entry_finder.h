#pragma once

#include <functional>
#include <optional>
#include <QDateTime>
#include <QJsonArray>
#include <QList>

// Where an entry the server made for one session can have begun, in server
// time: from its recorded start (a copy sent live or a replay dated by it) up
// to where the next session of this machine began or its own stop was
// recorded, and around each copy that went out without an answer (a server
// that dates entries by their delivery starts them when it handles a copy).
struct SessionWindow {
    std::optional<qint64> task_id;  // the session's task; none: an entry without one
    QDateTime recorded_start;       // invalid: unreadable, only the copies tell
    std::optional<QDateTime> until; // none: the session is the newest and may still run
    QList<QDateTime> copies_sent;   // unanswered copies, as the agent's clock read them
    // The server keeps recorded times: its entries for the session begin at
    // the recorded start and nowhere else.
    bool exact = false;
};

// Picks the server entry of a session among the user's entries the server
// listed (get_entries_since): same task, begun within the session's window,
// held by no other row. One inside the session's own stretch goes first (the
// earliest), then the one nearest an unanswered copy.
class SessionEntryFinder final {
public:
    // How far a server's start may lie from the moment the agent read.
    static constexpr qint64 slack_s = 2;
    // How long after it went out a copy may still be handled.
    static constexpr qint64 handling_s = 60;

    // `records` as get_entries_since answers them; unreadable ones are left out.
    explicit SessionEntryFinder(const QJsonArray& records);

    // The entry of the session, if one is listed that no row holds (`held`).
    std::optional<qint64> find(const SessionWindow& window,
                               const std::function<bool(qint64)>& held) const;

    // Whether an entry begun at `start` with task `task` can be the session's.
    static bool within(const SessionWindow& window, std::optional<qint64> task,
                       const QDateTime& start);

private:
    struct Listed {
        qint64 id = 0;
        std::optional<qint64> task_id;
        QDateTime start;
    };
    static bool in_own_stretch(const SessionWindow& window, const QDateTime& start);
    // Seconds from `start` to the nearest copy it can have come from; none: no such copy.
    static std::optional<qint64> distance_to_copy(const SessionWindow& window,
                                                  const QDateTime& start);
    QList<Listed> entries_;
};

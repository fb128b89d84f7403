#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <QDateTime>
#include <QString>

// How far each server's clock is from the agent's, learnt from the Date
// header of its answers. Times the agent recorded by its own clock are moved
// onto the server's before they are sent, so that a replay neither lies in
// the server's future nor ends before its start when the two clocks differ.
//
// A Date header has whole seconds, so one answer tells the offset to within
// a second below it: the largest estimate of the recent answers is kept, and
// a new one more than two seconds away (a clock was set) replaces it.
// Thread-safe.
class ServerClock final {
public:
    // An answer from `url` whose Date header read `server_date_s` (Unix
    // seconds) arrived at `agent_utc` by the agent's steady clock
    // (agent_clock::steady_now_utc, the frame of recorded moments).
    void observe(const QString& url, qint64 server_date_s, const QDateTime& agent_utc);

    // The server's clock minus the agent's, in milliseconds; absent before
    // the first dated answer from the server of `url`.
    std::optional<qint64> offset_ms(const QString& url) const;

    // `agent_time` (the agent's clock) as the server's clock read it then;
    // unchanged while the offset is unknown.
    QDateTime to_server(const QString& url, const QDateTime& agent_time) const;

private:
    mutable std::mutex mutex_;
    std::map<QString, qint64> offsets_ms_; // by origin (scheme, host and port)
};

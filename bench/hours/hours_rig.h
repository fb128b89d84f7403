#pragma once

#include "bench/hours/driven_agent.h"
#include "bench/hours/session_ledger.h"
#include "tools/fake_odoo/fake_odoo_server.h"

#include <memory>
#include <QDateTime>
#include <QList>
#include <QString>

// The module behaviour the fake server plays: the current one (takes the
// agent's start and end times, recognises a repeated start) or the older one
// (dates everything when it arrives, a repeat makes a second entry).
enum class Module { Current, Older };
QString module_name(Module module);

// One staged run: the fake server with the bench's user and four tasks, the
// real agent signed in to it, and the ledger of what the user truly did. The
// user's acts go through here so the truth is written as they are made.
class HoursRig final {
public:
    HoursRig(const QString& executable, Module module);
    HoursRig(const HoursRig&) = delete;
    HoursRig& operator=(const HoursRig&) = delete;

    static constexpr int task_cards = 4;

    FakeOdooServer& server() { return server_; }
    DrivenAgent& agent() { return *agent_; }
    SessionLedger& ledger() { return ledger_; }
    qint64 task(int card) const { return tasks_.at(card); }

    // Starts the agent and signs in; false when it did not come up.
    bool start_agent();
    // The user presses ▶ on `card`: work on that task from now.
    void play(int card);
    // The user means to stop now, and presses ■ once the header shows one.
    void stop();
    // The agent is killed: work ends now. A fresh agent (same home) is
    // started after `down_ms` and signed in; a session it shows running is
    // taken as the user working on from then.
    bool crash_and_restart(int down_ms);
    // The laptop sleeps for `ms`: work ends now; the session the agent still
    // shows `check_ms` after waking is stopped by the user.
    void sleep(int ms, int check_ms = 15000);

    // Faults on the module's calls (/api/time-tracking/*), until cleared.
    void outage();             // every request answered 502 by the proxy
    void lose_answers();       // handled, then the connection closed
    void late_answers(int ms); // handled `ms` late
    void clear_faults() { server_.clear_faults(); }

    // Another device of the same user starts an entry on `card`'s task;
    // its id, or 0 when the server refused.
    qint64 other_device_start(int card);
    // That device stops `entry`; true when the server took it.
    bool other_device_stop(qint64 entry);

    // Waits (up to `limit_ms`) until the server's entries have not changed
    // for 20 s and none is open beyond the ledger's running session.
    void settle(int limit_ms);
    QList<FakeEntry> entries() const;
    SessionLedger::Score score() const;

private:
    void inject_module(const FakeFault& fault);
    bool other_device_call(const QString& endpoint, const QByteArray& params, QByteArray* answer);

    Module module_;
    FakeOdooServer server_;
    qint64 uid_ = 0;
    QList<qint64> tasks_;
    std::unique_ptr<DrivenAgent> agent_;
    SessionLedger ledger_;
    QString other_cookie_;
};

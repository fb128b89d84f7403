#include "bench/hours/hours_cases.h"

#include "bench/support/agent_driving.h"

#include <functional>
#include <map>
#include <QDir>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

using agent_driving::run_for;
using agent_driving::wait_until;

namespace hours_cases {
namespace {

using Steps = std::function<QString(HoursRig&)>;

QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

// ▶, 8 s of work, the laptop suspended for 75 s, woken.
QString sleep_case(HoursRig& rig)
{
    rig.play(0);
    run_for(8000);
    rig.sleep(75000);
    return rig.agent().tracking() ? QStringLiteral("still counting after the wake")
                                  : QStringLiteral("stopped at the wake");
}

// Every module call handled `late_ms` late: ▶ A, ▶ B 15 s later, ■ 15 s later.
Steps slow_case(int late_ms)
{
    return [late_ms](HoursRig& rig) {
        rig.late_answers(late_ms);
        rig.play(0);
        run_for(15000);
        rig.play(1);
        run_for(15000);
        rig.stop();
        run_for(60000); // the server stays slow a while
        rig.clear_faults();
        return QString();
    };
}

// Answers lost for 25 s while the user switches four times, stops and starts once more.
Steps lost_case(bool side_by_side)
{
    return [side_by_side](HoursRig& rig) {
        if (side_by_side) {
            rig.server().set_closes_running_at_start(false);
        }
        rig.lose_answers();
        const QDateTime burst = now();
        for (int card : {0, 1, 2, 3, 0}) {
            rig.play(card);
            run_for(4000);
        }
        rig.stop();
        run_for(2000);
        rig.play(1);
        wait_until([&] { return burst.secsTo(now()) >= 25; }, 30000);
        rig.clear_faults();
        run_for(10000);
        rig.stop();
        return QString();
    };
}

// The user's other device starts an entry (closing ours) while we track.
QString second_device_case(HoursRig& rig)
{
    rig.play(0);
    run_for(15000);
    const QDateTime moved = now();
    const qint64 other = rig.other_device_start(1);
    if (other == 0) {
        return QStringLiteral("the other device's start failed");
    }
    rig.ledger().begin(rig.task(1), moved);
    QString note;
    if (rig.agent().wait_tracking(false, 120000)) {
        note = QStringLiteral("stopped %1 s after the other start").arg(moved.secsTo(now()));
    } else {
        note = QStringLiteral("still counting 120 s after the other start; the user stops it");
        rig.agent().press_header();
    }
    run_for(20000); // a stale stop of ours would have arrived
    const std::optional<FakeEntry> entry = rig.server().entry(other);
    const bool still_open = entry && entry->end_time.isEmpty();
    note += still_open ? QStringLiteral("; the other entry still runs")
                       : QStringLiteral("; the other entry was ended by us");
    if (still_open) {
        rig.ledger().end(now());
        rig.other_device_stop(other);
    } else {
        rig.ledger().end(now()); // the user's work there went on; the server lost it
    }
    return note;
}

// The store cannot be written: a session switched away from while offline.
QString read_only_store_case(HoursRig& rig)
{
    // The first run made the store; it now belongs to another user.
    rig.agent().quit();
    const QDir folder(rig.agent().data_folder());
    int made_read_only = 0;
    for (const QString& name :
         folder.entryList({QStringLiteral("time_tracking_offline.db*")}, QDir::Files)) {
        const QByteArray path = folder.filePath(name).toLocal8Bit();
        if (::chown(path.constData(), 65534, 65534) == 0 && ::chmod(path.constData(), 0644) == 0) {
            ++made_read_only;
        }
    }
    rig.agent().drop_file_override(true);
    if (made_read_only == 0 || !rig.start_agent()) {
        return QStringLiteral("could not stage a read-only store");
    }
    rig.play(0);
    run_for(15000);
    rig.outage();
    const QDateTime switched = now();
    rig.play(1);
    run_for(3000);
    QString note;
    if (!rig.agent().tracking()) {
        // The agent refused the offline start: the user did not work on it.
        rig.ledger().end(switched);
        note = QStringLiteral("the offline start was refused");
    }
    run_for(12000);
    rig.clear_faults();
    run_for(15000);
    rig.stop();
    return note;
}

// kill -9 ten seconds into a session; started again 3 minutes later.
QString crash_case(HoursRig& rig)
{
    rig.play(0);
    run_for(10000);
    if (!rig.crash_and_restart(180000)) {
        return QStringLiteral("the restarted agent did not come up");
    }
    const QString note = rig.ledger().working()
                             ? QStringLiteral("the restarted agent showed the session running")
                             : QStringLiteral("the restarted agent showed no session");
    run_for(10000);
    rig.stop();
    return note;
}

// A 2-minute outage with five sessions worked in it.
QString offline_case(HoursRig& rig)
{
    rig.outage();
    const QDateTime down = now();
    for (int card : {0, 1, 2, 3, 0}) {
        rig.play(card);
        run_for(12000);
    }
    rig.stop();
    wait_until([&] { return down.secsTo(now()) >= 120; }, 130000);
    rig.clear_faults();
    rig.settle(180000);
    const QString shown = rig.agent().window_text().simplified();
    static const QRegularExpression told(QStringLiteral("does not keep offline times"));
    const bool on_screen = told.match(shown).hasMatch();
    const bool in_log = rig.agent().log_text().contains(QStringLiteral("does not keep"));
    return QStringLiteral("on screen: %1; in the log: %2")
        .arg(on_screen ? QStringLiteral("said") : QStringLiteral("not read"),
             in_log ? QStringLiteral("said") : QStringLiteral("not said"));
}

const std::map<QString, Steps>& steps()
{
    static const std::map<QString, Steps> all = {
        {QStringLiteral("0_sleep"), sleep_case},
        {QStringLiteral("1_slow_20s"), slow_case(20000)},
        {QStringLiteral("1_slow_7s"), slow_case(7000)},
        {QStringLiteral("2_lost_answers"), lost_case(false)},
        {QStringLiteral("2_lost_side_by_side"), lost_case(true)},
        {QStringLiteral("3_second_device"), second_device_case},
        {QStringLiteral("4_read_only_store"), read_only_store_case},
        {QStringLiteral("5_crash_gap"), crash_case},
        {QStringLiteral("6_offline"), offline_case},
    };
    return all;
}

} // namespace

QStringList names()
{
    QStringList list;
    for (const auto& [name, _] : steps()) {
        list.append(name);
    }
    return list;
}

Result run(const QString& name, const QString& executable, Module module, const QString& picture)
{
    Result result;
    const auto found = steps().find(name);
    if (found == steps().end()) {
        result.note = QStringLiteral("no such case");
        return result;
    }
    HoursRig rig(executable, module);
    if (!rig.start_agent()) {
        result.note = rig.agent().error();
        return result;
    }
    result.note = found->second(rig);
    rig.clear_faults();
    rig.settle(240000);
    result.ran = true;
    result.score = rig.score();
    result.detail = rig.ledger().describe(rig.entries());
    if (!picture.isEmpty()) {
        rig.agent().save_window(picture);
    }
    rig.agent().quit();
    return result;
}

} // namespace hours_cases

#include "bench/hours/mixed_run.h"

#include "bench/support/agent_driving.h"

#include <map>
#include <QStringList>
#include <random>

using agent_driving::run_for;

namespace mixed_run {
namespace {

QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

enum class Act { Switch, Toggle, Outage, Lost, Late, Crash, Sleep };

const std::map<Act, QString> act_names = {
    {Act::Switch, QStringLiteral("switch")},     {Act::Toggle, QStringLiteral("start/stop")},
    {Act::Outage, QStringLiteral("outage")},     {Act::Lost, QStringLiteral("lost answers")},
    {Act::Late, QStringLiteral("late answers")}, {Act::Crash, QStringLiteral("kill -9")},
    {Act::Sleep, QStringLiteral("sleep")}};

class Mix final {
public:
    Mix(HoursRig& rig, unsigned seed) : rig_(rig), random_(seed) {}

    QString run(int minutes)
    {
        const QDateTime end = now().addSecs(qint64(minutes) * 60);
        std::discrete_distribution<int> pick({30, 15, 8, 8, 8, 5, 3});
        QStringList trouble;
        while (now().secsTo(end) > 40) {
            expire_fault();
            if (!rig_.agent().running()) {
                // Not one of the bench's kills: the agent ended by itself.
                trouble.append(QStringLiteral("the agent ended at %1")
                                   .arg(now().toString(QStringLiteral("HH:mm:ss"))));
                rig_.ledger().end(now());
                rig_.clear_faults();
                fault_until_ = {};
                if (!rig_.start_agent()) {
                    trouble.append(QStringLiteral("and did not start again"));
                    break;
                }
            }
            const auto act = static_cast<Act>(pick(random_));
            if (!act_on(act, trouble)) {
                continue;
            }
            ++done_[act];
            run_for(between(5, 30) * 1000);
        }
        rig_.clear_faults();
        if (rig_.agent().running()) {
            rig_.stop();
        }
        return trouble.join(QStringLiteral("; "));
    }

    QString acts() const
    {
        QStringList parts;
        for (const auto& [act, count] : done_) {
            parts.append(QStringLiteral("%1 %2").arg(act_names.at(act)).arg(count));
        }
        return parts.join(QStringLiteral(", "));
    }

private:
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    void expire_fault()
    {
        if (fault_until_.isValid() && now() >= fault_until_) {
            rig_.clear_faults();
            fault_until_ = {};
        }
    }

    bool fault_free() const { return !fault_until_.isValid(); }

    void fault_for(int seconds) { fault_until_ = now().addSecs(seconds); }

    // False when the act does not fit the moment (one fault at a time; no
    // restart while the server is faulted, since signing in needs it).
    bool act_on(Act act, QStringList& trouble)
    {
        switch (act) {
        case Act::Switch: {
            int card = between(0, HoursRig::task_cards - 1);
            for (int i = 0; i < HoursRig::task_cards && rig_.ledger().working() &&
                            rig_.task(card) == rig_.ledger().current_task();
                 ++i) {
                card = (card + 1) % HoursRig::task_cards;
            }
            rig_.play(card);
            return true;
        }
        case Act::Toggle:
            if (rig_.ledger().working() || rig_.agent().tracking()) {
                rig_.stop();
            } else {
                rig_.play(between(0, HoursRig::task_cards - 1));
            }
            return true;
        case Act::Outage:
            if (!fault_free()) {
                return false;
            }
            rig_.outage();
            fault_for(between(20, 90));
            return true;
        case Act::Lost:
            if (!fault_free()) {
                return false;
            }
            rig_.lose_answers();
            fault_for(between(15, 40));
            return true;
        case Act::Late:
            if (!fault_free()) {
                return false;
            }
            rig_.late_answers(between(6, 20) * 1000);
            fault_for(between(20, 60));
            return true;
        case Act::Crash:
            if (!fault_free()) {
                return false;
            }
            if (!rig_.crash_and_restart(between(10, 60) * 1000)) {
                trouble.append(QStringLiteral("a restart did not come up: ") +
                               rig_.agent().error());
                if (!rig_.start_agent()) {
                    return true;
                }
            }
            return true;
        case Act::Sleep:
            rig_.sleep(between(65, 90) * 1000);
            return true;
        }
        return false;
    }

    HoursRig& rig_;
    std::mt19937 random_;
    QDateTime fault_until_;
    std::map<Act, int> done_;
};

} // namespace

Result run(const QString& executable, Module module, unsigned seed, int minutes)
{
    Result result;
    HoursRig rig(executable, module);
    if (!rig.start_agent()) {
        result.note = rig.agent().error();
        return result;
    }
    Mix mix(rig, seed);
    result.note = mix.run(minutes);
    rig.settle(300000);
    result.ran = true;
    result.acts = mix.acts();
    result.score = rig.score();
    result.detail = rig.ledger().describe(rig.entries());
    rig.agent().quit();
    return result;
}

} // namespace mixed_run

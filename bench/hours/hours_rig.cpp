#include "bench/hours/hours_rig.h"

#include "bench/support/agent_driving.h"

#include <httplib.h>
#include <QJsonDocument>
#include <QJsonObject>

using agent_driving::password;
using agent_driving::run_for;
using agent_driving::user;
using agent_driving::wait_until;

namespace {

// The module's endpoints the agent calls.
const QStringList module_paths = {
    QStringLiteral("/api/time-tracking/start"),  QStringLiteral("/api/time-tracking/stop"),
    QStringLiteral("/api/time-tracking/patch"),  QStringLiteral("/api/time-tracking/active"),
    QStringLiteral("/api/time-tracking/config"), QStringLiteral("/api/time-tracking/screenshot")};

QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

// The `result` of a JSON-RPC answer.
QJsonObject rpc_result(const QByteArray& answer)
{
    return QJsonDocument::fromJson(answer).object().value(QLatin1String("result")).toObject();
}

} // namespace

QString module_name(Module module)
{
    return module == Module::Current ? QStringLiteral("current") : QStringLiteral("older");
}

HoursRig::HoursRig(const QString& executable, Module module) : module_(module)
{
    const bool current = module == Module::Current;
    server_.set_accepts_time_params(current);
    server_.set_recognises_repeats(current);
    uid_ = server_.add_user(user, password, QStringLiteral("Bench User"));
    const qint64 project = server_.add_project(QStringLiteral("Bench Project"));
    // The agent lists the tasks by write_date, newest first: card i is task i.
    for (int card = 0; card < task_cards; ++card) {
        tasks_.append(server_.add_task(QStringLiteral("Hours task %1").arg(card + 1), project,
                                       {uid_},
                                       QStringLiteral("2026-12-2%1 10:00:00").arg(9 - card)));
    }
    server_.set_config(QJsonObject{{QStringLiteral("screenshots"), false},
                                   {QStringLiteral("activity"), true},
                                   {QStringLiteral("location"), false},
                                   {QStringLiteral("screenshot_interval"), 10},
                                   {QStringLiteral("idle_minutes"), 10000}});
    agent_ = std::make_unique<DrivenAgent>(executable, server_.url(), user);
}

bool HoursRig::start_agent()
{
    return agent_->start() &&
           wait_until([&] { return !server_.requests_to(agent_driving::task_path).isEmpty(); },
                      30000);
}

void HoursRig::play(int card)
{
    ledger_.begin(tasks_.at(card), now());
    agent_->press_play(card);
}

void HoursRig::stop()
{
    ledger_.end(now());
    // A window busy with a slow call shows its ■ late; the user waits for it.
    // One that stopped by itself shows ▶ and is left alone.
    if (agent_->wait_tracking(true, 30000)) {
        agent_->press_header();
    }
}

bool HoursRig::crash_and_restart(int down_ms)
{
    ledger_.end(now());
    agent_->kill_hard();
    run_for(down_ms);
    if (!agent_->start()) {
        return false;
    }
    run_for(5000); // a session found running is shown
    if (agent_->tracking()) {
        // Seen running again: the user works on from here, on whatever the
        // window shows; the ledger's task is the one worked before.
        const auto& sessions = ledger_.sessions();
        ledger_.begin(sessions.isEmpty() ? 0 : sessions.last().task_id, now());
    }
    return true;
}

void HoursRig::sleep(int ms, int check_ms)
{
    ledger_.end(now());
    agent_->suspend();
    run_for(ms);
    agent_->resume();
    if (agent_->wait_tracking(false, check_ms)) {
        return;
    }
    // Still counting after the wake: the user notices and stops it, and the
    // seconds since waking are counted as not worked.
    agent_->press_header();
}

void HoursRig::inject_module(const FakeFault& fault)
{
    for (const QString& path : module_paths) {
        server_.inject(path, fault);
    }
}

void HoursRig::outage()
{
    server_.inject(QStringLiteral("*"), FakeFault::http_status(502).repeat(-1));
}

void HoursRig::lose_answers()
{
    inject_module(FakeFault::close_after_handling().repeat(-1));
}

void HoursRig::late_answers(int ms)
{
    inject_module(FakeFault::delay(ms).repeat(-1));
}

bool HoursRig::other_device_call(const QString& endpoint, const QByteArray& params,
                                 QByteArray* answer)
{
    httplib::Client client("127.0.0.1", server_.port());
    client.set_read_timeout(30, 0);
    if (other_cookie_.isEmpty()) {
        const QByteArray body =
            QJsonDocument(QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                      {QStringLiteral("params"),
                                       QJsonObject{{QStringLiteral("db"), QStringLiteral("odoo")},
                                                   {QStringLiteral("login"), user},
                                                   {QStringLiteral("password"), password}}}})
                .toJson(QJsonDocument::Compact);
        const auto res =
            client.Post("/web/session/authenticate", body.toStdString(), "application/json");
        if (!res) {
            return false;
        }
        const std::string cookie = res->get_header_value("Set-Cookie");
        const auto from = cookie.find("session_id=");
        if (from == std::string::npos) {
            return false;
        }
        const auto to = cookie.find(';', from);
        other_cookie_ = QString::fromStdString(cookie.substr(from, to - from));
    }
    const QByteArray body = "{\"jsonrpc\": \"2.0\", \"params\": " + params + "}";
    const httplib::Headers headers = {{"Cookie", other_cookie_.toStdString()}};
    const auto res =
        client.Post(QStringLiteral("/api/time-tracking/%1").arg(endpoint).toStdString(), headers,
                    body.toStdString(), "application/json");
    if (!res) {
        return false;
    }
    *answer = QByteArray::fromStdString(res->body);
    return true;
}

qint64 HoursRig::other_device_start(int card)
{
    QByteArray answer;
    if (!other_device_call(QStringLiteral("start"),
                           QByteArray("{\"task_id\": ") + QByteArray::number(tasks_.at(card)) + "}",
                           &answer)) {
        return 0;
    }
    return rpc_result(answer)
        .value(QLatin1String("data"))
        .toObject()
        .value(QLatin1String("entry_id"))
        .toVariant()
        .toLongLong();
}

bool HoursRig::other_device_stop(qint64 entry)
{
    QByteArray answer;
    return other_device_call(QStringLiteral("stop"),
                             QByteArray("{\"entry_id\": ") + QByteArray::number(entry) +
                                 ", \"productivity\": 50}",
                             &answer) &&
           rpc_result(answer).value(QLatin1String("success")).toBool();
}

QList<FakeEntry> HoursRig::entries() const
{
    QList<FakeEntry> mine;
    for (const FakeEntry& entry : server_.entries()) {
        if (entry.user_id == uid_) {
            mine.append(entry);
        }
    }
    return mine;
}

void HoursRig::settle(int limit_ms)
{
    QString last;
    QDateTime same_since = now();
    wait_until(
        [&] {
            const QList<FakeEntry> list = entries();
            QString text;
            int open = 0;
            for (const FakeEntry& e : list) {
                text += QStringLiteral("%1 %2 %3;").arg(e.id).arg(e.start_time, e.end_time);
                open += e.end_time.isEmpty() ? 1 : 0;
            }
            if (text != last) {
                last = text;
                same_since = now();
            }
            return open <= (ledger_.working() ? 1 : 0) && same_since.secsTo(now()) >= 20;
        },
        limit_ms);
}

SessionLedger::Score HoursRig::score() const
{
    return ledger_.score(entries(), now());
}

// The time-tracking module's endpoints of the fake server, and the record
// look-ups they share with the model queries.
#include "server/server_time.h"
#include "tools/fake_odoo/fake_odoo_data.h"

#include <QCryptographicHash>
#include <QStringList>

namespace {

QJsonObject refused(const QString& message)
{
    return {{QStringLiteral("success"), false}, {QStringLiteral("error"), message}};
}

QJsonObject succeeded(const QJsonValue& payload)
{
    return {{QStringLiteral("success"), true}, {QStringLiteral("data"), payload}};
}

// A whole-number id param: nullopt when absent or null, 0 when not a number.
std::optional<qint64> id_param(const QJsonObject& params, const QString& name)
{
    const QJsonValue value = params.value(name);
    if (value.isUndefined() || value.isNull() || value == QJsonValue(false)) {
        return std::nullopt;
    }
    const double number = value.toDouble(-1);
    return number >= 0 && qint64(number) == number ? qint64(number) : 0;
}

QJsonObject entry_data(const FakeEntry& e)
{
    return {{QStringLiteral("entry_id"), e.id},
            {QStringLiteral("start_time"), e.start_time},
            {QStringLiteral("end_time"),
             e.end_time.isEmpty() ? QJsonValue(false) : QJsonValue(e.end_time)},
            {QStringLiteral("task_id"), e.task_id ? QJsonValue(e.task_id) : QJsonValue(false)},
            {QStringLiteral("project_id"),
             e.project_id ? QJsonValue(e.project_id) : QJsonValue(false)}};
}

// A server-time param, when the server honours time params and one was sent.
// `ok` turns false for a value that is not server time.
std::optional<QString> time_param(const FakeOdooData& data, const QJsonObject& params,
                                  const QString& name, bool& ok)
{
    ok = true;
    if (!data.accepts_time_params || !params.contains(name) || params.value(name).isNull()) {
        return std::nullopt;
    }
    const QJsonValue value = params.value(name);
    if (!value.isString() || !server_time::parse(value.toString())) {
        ok = false;
        return std::nullopt;
    }
    return value.toString();
}

// The user's running entry; while a replayed older session is still open
// beside it, the one that began last.
FakeEntry* running_entry(FakeOdooData& data, qint64 uid)
{
    FakeEntry* latest = nullptr;
    for (FakeEntry& e : data.entries) {
        if (e.user_id == uid && e.end_time.isEmpty() &&
            (!latest || e.start_time >= latest->start_time)) {
            latest = &e;
        }
    }
    return latest;
}

// A text param the server honours only when it recognises repeats; empty otherwise.
QString repeat_key(const FakeOdooData& data, const QJsonObject& params, const QString& name)
{
    const QJsonValue value = params.value(name);
    return data.recognises_repeats && value.isString() ? value.toString() : QString();
}

QJsonObject start(FakeOdooData& data, qint64 uid, const QJsonObject& params)
{
    FakeEntry entry;
    entry.user_id = uid;
    entry.local_entry_id = repeat_key(data, params, QStringLiteral("local_entry_id"));
    if (!entry.local_entry_id.isEmpty()) {
        for (const FakeEntry& e : data.entries) {
            if (e.user_id == uid && e.local_entry_id == entry.local_entry_id) {
                // A repeat of a start already handled: the entry it made.
                return succeeded(QJsonObject{{QStringLiteral("entry_id"), e.id},
                                             {QStringLiteral("start_time"), e.start_time}});
            }
        }
    }
    if (const auto task_id = id_param(params, QStringLiteral("task_id"))) {
        const FakeTask* task = data.task(*task_id);
        if (!task) {
            return refused(QStringLiteral("Task not found"));
        }
        entry.task_id = task->id;
        entry.project_id = task->project_id;
    }
    if (const auto project_id = id_param(params, QStringLiteral("project_id"))) {
        if (!data.project(*project_id)) {
            return refused(QStringLiteral("Project not found"));
        }
        entry.project_id = *project_id;
    }
    bool ok = true;
    entry.start_time =
        time_param(data, params, QStringLiteral("start_time"), ok).value_or(server_now(data));
    if (!ok) {
        return refused(QStringLiteral("Invalid start_time"));
    }
    // One running entry per user (unless entries may run side by side): a
    // new start closes the running ones that began before it. A start dated
    // earlier than a running entry (the replay of an older session) leaves
    // that entry running.
    for (FakeEntry& previous : data.entries) {
        if (data.closes_running_at_start && previous.user_id == uid &&
            previous.end_time.isEmpty() && previous.start_time <= entry.start_time) {
            previous.end_time = entry.start_time;
            previous.closed_by_start = true;
            data.saved(previous);
        }
    }
    entry.id = data.next_entry_id++;
    data.entries.append(entry);
    data.saved(entry);
    return succeeded(QJsonObject{{QStringLiteral("entry_id"), entry.id},
                                 {QStringLiteral("start_time"), entry.start_time}});
}

FakeEntry* own_entry(FakeOdooData& data, qint64 uid, const QJsonObject& params)
{
    const auto id = id_param(params, QStringLiteral("entry_id"));
    FakeEntry* entry = id ? data.entry(*id) : nullptr;
    return entry && entry->user_id == uid ? entry : nullptr;
}

QJsonObject patch(FakeOdooData& data, qint64 uid, const QJsonObject& params)
{
    FakeEntry* entry = own_entry(data, uid, params);
    if (!entry) {
        return refused(QStringLiteral("Entry not found"));
    }
    const auto task_id = id_param(params, QStringLiteral("task_id"));
    const auto project_id = id_param(params, QStringLiteral("project_id"));
    if ((task_id && *task_id && !data.task(*task_id)) ||
        (project_id && *project_id && !data.project(*project_id))) {
        return refused(QStringLiteral("Task or project not found"));
    }
    if (task_id) {
        entry->task_id = *task_id;
    }
    if (project_id) {
        entry->project_id = *project_id;
    }
    data.saved(*entry);
    return succeeded(entry_data(*entry));
}

QJsonObject stop(FakeOdooData& data, qint64 uid, const QJsonObject& params)
{
    FakeEntry* entry = own_entry(data, uid, params);
    if (!entry) {
        return refused(QStringLiteral("Entry not found"));
    }
    const QString already_stopped = QStringLiteral("Time entry is already stopped");
    if (!entry->end_time.isEmpty() && !entry->closed_by_start) {
        return refused(already_stopped);
    }
    bool ok = true;
    const std::optional<QString> end_time =
        time_param(data, params, QStringLiteral("end_time"), ok);
    if (!ok) {
        return refused(QStringLiteral("Invalid end_time"));
    }
    // An entry closed when a later one started (its session's start reached
    // the server late, or its answer was lost) still takes the session's own
    // stop when that ends it no later: the client knows the real end.
    const bool corrects_close = entry->closed_by_start && end_time && *end_time <= entry->end_time;
    if (!entry->end_time.isEmpty() && !corrects_close) {
        return refused(already_stopped);
    }
    const QString end = end_time.value_or(server_now(data));
    if (end < entry->start_time) {
        return refused(QStringLiteral("end_time is before the entry's start_time"));
    }
    entry->end_time = end;
    entry->closed_by_start = false;
    entry->productivity = params.value(QStringLiteral("productivity")).toInt();
    data.saved(*entry);
    return succeeded(entry_data(*entry));
}

QJsonObject active(FakeOdooData& data, qint64 uid)
{
    const FakeEntry* entry = running_entry(data, uid);
    return entry ? succeeded(entry_data(*entry)) : refused(QStringLiteral("No active session"));
}

QJsonObject screenshot(FakeOdooData& data, qint64 uid, const QJsonObject& params)
{
    const FakeEntry* entry = own_entry(data, uid, params);
    if (!entry) {
        return refused(QStringLiteral("Entry not found"));
    }
    const QJsonValue withheld = params.value(QStringLiteral("withheld"));
    if (!params.contains(QStringLiteral("image_data")) && data.withheld_records) {
        static const QStringList reasons{QStringLiteral("excluded"), QStringLiteral("private"),
                                         QStringLiteral("user")};
        if (!reasons.contains(withheld.toString())) {
            return refused(QStringLiteral("Invalid withheld reason"));
        }
        FakeScreenshot shot;
        shot.id = data.next_screenshot_id++;
        shot.user_id = uid;
        shot.entry_id = entry->id;
        shot.captured_at = server_now(data);
        shot.create_date = shot.captured_at;
        shot.metadata = params.value(QStringLiteral("metadata")).toObject();
        shot.withheld = withheld.toString();
        data.screenshots.append(shot);
        data.saved(shot);
        return succeeded(QJsonObject{{QStringLiteral("screenshot_id"), shot.id}});
    }
    const QJsonValue image = params.value(QStringLiteral("image_data"));
    const auto decoded = QByteArray::fromBase64Encoding(image.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!image.isString() || image.toString().isEmpty() || !decoded) {
        return refused(QStringLiteral("Invalid image data"));
    }
    const QString sha256 = repeat_key(data, params, QStringLiteral("image_sha256"));
    if (!sha256.isEmpty() &&
        sha256 != QString::fromLatin1(
                      QCryptographicHash::hash(*decoded, QCryptographicHash::Sha256).toHex())) {
        return refused(QStringLiteral("image_sha256 does not match the image"));
    }
    const FakeScreenshot* earlier = nullptr;
    for (const FakeScreenshot& s : data.screenshots) {
        if (!sha256.isEmpty() && s.user_id == uid && s.entry_id == entry->id &&
            s.image_sha256 == sha256) {
            earlier = &s;
        }
    }
    FakeScreenshot shot;
    if (earlier) {
        shot = *earlier; // a repeat of an upload already stored
    } else {
        shot.id = data.next_screenshot_id++;
        shot.user_id = uid;
        shot.entry_id = entry->id;
        shot.captured_at = server_now(data);
        shot.create_date = shot.captured_at;
        shot.image = image.toString();
        shot.metadata = params.value(QStringLiteral("metadata")).toObject();
        shot.image_sha256 = sha256;
        data.screenshots.append(shot);
        data.saved(shot);
    }
    switch (data.id_member) {
    case ScreenshotIdMember::ScreenshotId:
        return succeeded(QJsonObject{{QStringLiteral("screenshot_id"), shot.id}});
    case ScreenshotIdMember::Id:
        return succeeded(QJsonObject{{QStringLiteral("id"), shot.id}});
    case ScreenshotIdMember::None:
        break;
    }
    return succeeded(QJsonObject{});
}

} // namespace

const FakeUser* FakeOdooData::user(qint64 id) const
{
    for (const FakeUser& u : users) {
        if (u.id == id) {
            return &u;
        }
    }
    return nullptr;
}

const FakeTask* FakeOdooData::task(qint64 id) const
{
    for (const FakeTask& t : tasks) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

const FakeProject* FakeOdooData::project(qint64 id) const
{
    for (const FakeProject& p : projects) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

FakeEntry* FakeOdooData::entry(qint64 id)
{
    for (FakeEntry& e : entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

void FakeOdooData::saved(const FakeEntry& e) const
{
    if (listener.entry_saved) {
        listener.entry_saved(e);
    }
}

void FakeOdooData::saved(const FakeScreenshot& s) const
{
    if (listener.screenshot_saved) {
        listener.screenshot_saved(s);
    }
}

std::optional<RpcOutcome> serve_time_tracking(FakeOdooData& data, qint64 uid, const QString& name,
                                              const QJsonObject& params)
{
    QJsonObject result;
    if (name == QLatin1String("start")) {
        result = start(data, uid, params);
    } else if (name == QLatin1String("patch")) {
        result = patch(data, uid, params);
    } else if (name == QLatin1String("stop")) {
        result = stop(data, uid, params);
    } else if (name == QLatin1String("active")) {
        result = active(data, uid);
    } else if (name == QLatin1String("config")) {
        result = succeeded(data.config);
    } else if (name == QLatin1String("screenshot")) {
        result = screenshot(data, uid, params);
    } else {
        return std::nullopt;
    }
    return RpcOutcome{result, std::nullopt};
}

// The direct model queries of OdooAPI (Odoo's call_kw search_read).
#include "core/clock.h"
#include "core/json_number.h"
#include "server/answer_limits.h"
#include "server/json_rpc.h"
#include "server/odoo_api.h"
#include "server/server_text.h"
#include "server/server_time.h"
#include "server/session_keeper.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QString entry_model = QStringLiteral("time.tracking.entry");
const QString screenshot_model = QStringLiteral("time.tracking.screenshot");
const QString search_read = QStringLiteral("search_read");

QJsonArray condition(const QString& field, const QString& op, const QJsonValue& value)
{
    return QJsonArray{field, op, value};
}

// A list of lists. Never QJsonArray{list}: given one QJsonArray, clang and
// MSVC copy it (a braced list of one element of the same class) where GCC
// wraps it in a list.
QJsonArray list_of(std::initializer_list<QJsonArray> items)
{
    QJsonArray list;
    for (const QJsonArray& item : items) {
        list.append(item);
    }
    return list;
}

QJsonArray strings(std::initializer_list<const char*> names)
{
    QJsonArray list;
    for (const char* name : names) {
        list.append(QString::fromLatin1(name));
    }
    return list;
}

// A server time of an entry; throws on anything else, so that the caller
// turns the whole answer into its neutral value.
QDateTime entry_time(const QJsonValue& value, const char* field)
{
    const std::optional<QDateTime> parsed =
        value.isString() ? server_time::parse(value.toString()) : std::nullopt;
    if (!parsed) {
        throw std::runtime_error(std::string("unreadable ") + field + ": " +
                                 json_rpc::to_text(value).toStdString());
    }
    return *parsed;
}

// The entries of `uid` begun at `since` (server time) or later, with
// `fields`: the result list, nullopt when the answer has none, or throws with
// the failure text.
std::optional<QJsonArray> entries_since(SessionKeeper& session, const QString& server_url,
                                        qint64 uid, const QString& since, const QJsonArray& fields)
{
    const QJsonArray domain =
        list_of({condition(QStringLiteral("user_id"), QStringLiteral("="), uid),
                 condition(QStringLiteral("start_time"), QStringLiteral(">="), since)});
    const json_rpc::Reply reply =
        session.send(server_url + json_rpc::call_kw_path(entry_model, search_read),
                     json_rpc::call_kw_envelope(entry_model, search_read, list_of({domain}),
                                                QJsonObject{{QStringLiteral("fields"), fields}}),
                     5, answer_limits::entry_list_body);
    if (!reply.ok) {
        throw std::runtime_error(reply.failure.toStdString());
    }
    const QJsonValue result = reply.answer.toObject().value(QStringLiteral("result"));
    if (result.isUndefined()) {
        return std::nullopt;
    }
    if (!result.isArray()) {
        throw std::runtime_error("result is not a list: " +
                                 json_rpc::to_text(result).toStdString());
    }
    return json_rpc::first_records(result.toArray(), answer_limits::entry_records);
}

std::optional<QJsonArray> todays_entries(SessionKeeper& session, const QString& server_url,
                                         qint64 uid, const QJsonArray& fields)
{
    return entries_since(session, server_url, uid, OdooAPI::today_cutoff_utc(), fields);
}

// A record's many2one value [id, name] with the name capped; anything else as it came.
QJsonValue capped_pair(const QJsonValue& value)
{
    QJsonArray pair = value.toArray();
    if (!value.isArray() || !pair.at(1).isString()) {
        return value;
    }
    pair.replace(1, server_text::capped(pair.at(1).toString()));
    return pair;
}

// Only the `fields` asked for (and the id) of `record`, its texts in
// `texts` capped: nothing else a server adds is kept or passed on.
QJsonObject kept_fields(const QJsonObject& record, const QJsonArray& fields,
                        std::initializer_list<const char*> texts)
{
    QJsonObject kept;
    const auto keep = [&](const QString& field) {
        const QJsonValue value = record.value(field);
        if (value.isUndefined()) {
            return;
        }
        const bool text = std::any_of(texts.begin(), texts.end(), [&](const char* name) {
            return field == QLatin1String(name);
        });
        kept.insert(field, text && value.isString()
                               ? QJsonValue(server_text::capped(value.toString()))
                           : value.isArray() ? capped_pair(value)
                                             : value);
    };
    keep(QStringLiteral("id"));
    for (const QJsonValue& field : fields) {
        keep(field.toString());
    }
    return kept;
}

// What records_of does with an element of the result that is not a map.
enum class NonRecords { Dropped, Kept };

// The records of a search_read answer, at most `limit` of them.
QJsonArray records_of(const json_rpc::Reply& reply, const QJsonArray& fields, int limit,
                      std::initializer_list<const char*> texts, NonRecords non_records)
{
    QJsonArray records;
    for (const QJsonValue& record :
         reply.answer.toObject().value(QStringLiteral("result")).toArray()) {
        if (records.size() >= limit) {
            break;
        }
        if (record.isObject()) {
            records.append(kept_fields(record.toObject(), fields, texts));
        } else if (non_records == NonRecords::Kept) {
            records.append(record); // the gallery reports it and goes on
        }
    }
    return records;
}

} // namespace

QString OdooAPI::today_cutoff_utc()
{
    const QDate today = agent_clock::now().date();
    QDateTime midnight(today, QTime(0, 0), Qt::LocalTime);
    // Where the clocks jump over midnight, the day begins at the first
    // local time that exists.
    for (int minutes = 30; !midnight.isValid() && minutes <= 180; minutes += 30) {
        midnight = QDateTime(today, QTime(0, 0).addSecs(minutes * 60), Qt::LocalTime);
    }
    // toUTC() applies the offset in force at midnight itself, not the one of
    // the moment of asking, so a daylight-saving change later today does not
    // shift the cutoff.
    return server_time::format(midnight.toUTC());
}

QJsonArray OdooAPI::get_user_tasks()
{
    if (!is_online || !uid) {
        return {};
    }
    const QString model = QStringLiteral("project.task");
    constexpr int limit = 50;
    const QJsonArray fields = strings({"id", "name", "project_id"});
    const QJsonObject kwargs{{QStringLiteral("fields"), fields},
                             {QStringLiteral("limit"), limit},
                             {QStringLiteral("order"), QStringLiteral("write_date desc")}};
    const QJsonArray domain =
        list_of({condition(QStringLiteral("user_ids"), QStringLiteral("in"), QJsonArray{*uid})});
    const json_rpc::Reply reply = session_->keeper.send(
        server_url + json_rpc::call_kw_path(model, search_read),
        json_rpc::call_kw_envelope(model, search_read, list_of({domain}), kwargs), 5,
        answer_limits::task_list_body);
    return records_of(reply, fields, limit, {"name"}, NonRecords::Dropped);
}

qint64 OdooAPI::get_today_stats()
{
    if (!is_online || !uid) {
        return 0;
    }
    try {
        const std::optional<QJsonArray> entries =
            todays_entries(session_->keeper, server_url, *uid, strings({"start_time", "end_time"}));
        if (!entries) {
            return 0;
        }
        const QDateTime now = agent_clock::now_utc();
        double total = 0;
        for (const QJsonValue& value : *entries) {
            const QJsonObject entry = value.toObject();
            const QDateTime start =
                entry_time(entry.value(QStringLiteral("start_time")), "start_time");
            const QJsonValue end_value = entry.value(QStringLiteral("end_time"));
            const QDateTime end =
                json_rpc::is_set(end_value) ? entry_time(end_value, "end_time") : now;
            total += double(start.msecsTo(end)) / 1000.0;
        }
        return qint64(total);
    } catch (const std::exception&) {
        return 0;
    }
}

QMap<qint64, ServerTaskStat> OdooAPI::get_today_tasks_stats()
{
    if (!is_online || !uid) {
        return {};
    }
    try {
        const std::optional<QJsonArray> entries = todays_entries(
            session_->keeper, server_url, *uid,
            strings({"task_id", "project_id", "description", "start_time", "end_time"}));
        QMap<qint64, ServerTaskStat> stats;
        if (!entries) {
            return stats;
        }
        const QDateTime now = agent_clock::now_utc();
        const QDateTime now_whole = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch(), Qt::UTC);
        for (const QJsonValue& value : *entries) {
            if (!value.isObject()) {
                throw std::runtime_error("entry is not a map: " +
                                         json_rpc::to_text(value).toStdString());
            }
            const QJsonObject entry = value.toObject();
            const QDateTime start =
                entry_time(entry.value(QStringLiteral("start_time")), "start_time");
            const QJsonValue end_value = entry.value(QStringLiteral("end_time"));
            const QDateTime end =
                json_rpc::is_set(end_value) ? entry_time(end_value, "end_time") : now_whole;
            const qint64 duration = start.secsTo(end);

            qint64 key = 0;
            QString name;
            const QJsonValue task = entry.value(QStringLiteral("task_id"));
            if (json_rpc::is_set(task)) {
                const QJsonArray pair = task.toArray();
                const std::optional<qint64> task_id = json_integer(pair.at(0));
                if (!task.isArray() || pair.size() < 2 || !task_id || !pair.at(1).isString()) {
                    throw std::runtime_error("task_id is not an (id, name) pair: " +
                                             json_rpc::to_text(task).toStdString());
                }
                key = *task_id;
                name = server_text::capped(pair.at(1).toString());
            } else {
                const QJsonValue description = entry.value(QStringLiteral("description"));
                name = json_rpc::is_set(description) && description.isString()
                           ? server_text::capped(description.toString())
                           : QStringLiteral("No Task");
            }
            auto found = stats.find(key);
            if (found == stats.end()) {
                found = stats.insert(key, ServerTaskStat{name, 0, int(stats.size())});
            }
            found->duration += duration;
        }
        return stats;
    } catch (const std::exception& e) {
        qCCritical(agent_api).noquote()
            << QStringLiteral("Failed to get task stats: ") + QString::fromStdString(e.what());
        return {};
    }
}

std::optional<QJsonArray> OdooAPI::get_entries_since(const QString& since)
{
    if (!is_online || !uid) {
        return std::nullopt;
    }
    const QJsonArray fields = strings({"task_id", "start_time", "end_time"});
    try {
        const std::optional<QJsonArray> entries =
            entries_since(session_->keeper, server_url, *uid, since, fields);
        if (!entries) {
            return std::nullopt;
        }
        QJsonArray kept;
        for (const QJsonValue& entry : *entries) {
            if (!entry.isObject()) {
                return std::nullopt; // not a list of records: no answer to go by
            }
            kept.append(kept_fields(entry.toObject(), fields, {}));
        }
        return kept;
    } catch (const std::exception& e) {
        qCWarning(agent_api).noquote()
            << QStringLiteral("Failed to list entries: ") + QString::fromStdString(e.what());
        return std::nullopt;
    }
}

QJsonArray OdooAPI::get_recent_screenshots_server(int limit)
{
    if (!is_online || !uid) {
        return {};
    }
    QJsonArray fields = strings({"id", "captured_at", "image_thumbnail", "time_duration",
                                 "activity_data", "active_window"});
    QJsonObject kwargs{{QStringLiteral("fields"), fields},
                       {QStringLiteral("limit"), limit},
                       {QStringLiteral("order"), QStringLiteral("captured_at desc")}};
    const QJsonArray domain =
        list_of({condition(QStringLiteral("user_id"), QStringLiteral("="), *uid)});
    QJsonObject body =
        json_rpc::call_kw_envelope(screenshot_model, search_read, list_of({domain}), kwargs);
    const QString url = server_url + json_rpc::call_kw_path(screenshot_model, search_read);
    json_rpc::Reply reply = session_->keeper.send(url, body, 5, answer_limits::thumbnail_list_body);
    if (reply.ok && json_rpc::is_set(reply.answer.toObject().value(QStringLiteral("error")))) {
        // A screenshot model without a thumbnail field: ask for the full image.
        fields = strings(
            {"id", "captured_at", "image", "time_duration", "activity_data", "active_window"});
        kwargs.insert(QStringLiteral("fields"), fields);
        QJsonObject params = body.value(QStringLiteral("params")).toObject();
        params.insert(QStringLiteral("kwargs"), kwargs);
        body.insert(QStringLiteral("params"), params);
        reply = session_->keeper.send(url, body, 15, answer_limits::image_list_body);
    }
    return records_of(reply, fields, qMax(limit, 0), {"active_window"}, NonRecords::Kept);
}

std::optional<QByteArray> OdooAPI::get_screenshot_image(qint64 screenshot_id)
{
    if (!is_online || !uid) {
        return std::nullopt;
    }
    const QJsonObject kwargs{{QStringLiteral("fields"), strings({"image"})},
                             {QStringLiteral("limit"), 1}};
    const QJsonArray domain =
        list_of({condition(QStringLiteral("id"), QStringLiteral("="), screenshot_id),
                 condition(QStringLiteral("user_id"), QStringLiteral("="), *uid)});
    const json_rpc::Reply reply = session_->keeper.send(
        server_url + json_rpc::call_kw_path(screenshot_model, search_read),
        json_rpc::call_kw_envelope(screenshot_model, search_read, list_of({domain}), kwargs), 15,
        answer_limits::one_image_body);
    const QJsonArray result = reply.answer.toObject().value(QStringLiteral("result")).toArray();
    const QJsonObject record = result.at(0).toObject();
    // Only the record asked for: an answer about another shot is no answer.
    if (!reply.ok || json_integer(record.value(QStringLiteral("id"))) != screenshot_id) {
        return std::nullopt;
    }
    const QJsonValue image = record.value(QStringLiteral("image"));
    if (!image.isString() || image.toString().isEmpty()) {
        return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(image.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return decoded.decoded;
}

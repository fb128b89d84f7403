// call_kw of the fake server: search_read and unlink over its records, with
// domains, fields, order and limit read as Odoo reads them.
#include "core/clock.h"
#include "server/server_time.h"
#include "tools/fake_odoo/fake_odoo_data.h"

#include <algorithm>
#include <QJsonDocument>
#include <QSet>

namespace {

const QSet<QString> datetime_fields{QStringLiteral("start_time"), QStringLiteral("end_time"),
                                    QStringLiteral("captured_at"), QStringLiteral("create_date"),
                                    QStringLiteral("write_date")};

struct ModelError {
    QString name;
    QString message;
};

QJsonValue many2one(qint64 id, const QString& display)
{
    return id ? QJsonValue(QJsonArray{id, display}) : QJsonValue(false);
}

QJsonValue text_or_false(const QString& text)
{
    return text.isEmpty() ? QJsonValue(false) : QJsonValue(text);
}

QString window_title(const QJsonValue& window)
{
    if (window.isObject()) {
        return window.toObject().value(QStringLiteral("title")).toString();
    }
    return window.toString();
}

// Every record of `model` in Odoo's read form, all fields.
std::optional<QList<QJsonObject>> records(const FakeOdooData& data, const QString& model)
{
    QList<QJsonObject> rows;
    if (model == QLatin1String("project.project")) {
        for (const FakeProject& p : data.projects) {
            rows.append({{QStringLiteral("id"), p.id},
                         {QStringLiteral("name"), p.name},
                         {QStringLiteral("display_name"), p.name}});
        }
    } else if (model == QLatin1String("project.task")) {
        for (const FakeTask& t : data.tasks) {
            const FakeProject* project = data.project(t.project_id);
            QJsonArray users;
            for (qint64 id : t.user_ids) {
                users.append(id);
            }
            rows.append({{QStringLiteral("id"), t.id},
                         {QStringLiteral("name"), t.name},
                         {QStringLiteral("display_name"), t.name},
                         {QStringLiteral("project_id"),
                          many2one(project ? project->id : 0, project ? project->name : QString())},
                         {QStringLiteral("user_ids"), users},
                         {QStringLiteral("write_date"), text_or_false(t.write_date)}});
        }
    } else if (model == QLatin1String("time.tracking.entry")) {
        for (const FakeEntry& e : data.entries) {
            const FakeUser* user = data.user(e.user_id);
            const FakeTask* task = data.task(e.task_id);
            const FakeProject* project = data.project(e.project_id);
            rows.append({{QStringLiteral("id"), e.id},
                         {QStringLiteral("user_id"),
                          many2one(user ? user->id : 0, user ? user->name : QString())},
                         {QStringLiteral("task_id"),
                          many2one(task ? task->id : 0, task ? task->name : QString())},
                         {QStringLiteral("project_id"),
                          many2one(project ? project->id : 0, project ? project->name : QString())},
                         {QStringLiteral("start_time"), text_or_false(e.start_time)},
                         {QStringLiteral("end_time"), text_or_false(e.end_time)},
                         {QStringLiteral("description"), text_or_false(e.description)},
                         {QStringLiteral("productivity"), e.productivity}});
        }
    } else if (model == QLatin1String("time.tracking.screenshot")) {
        for (const FakeScreenshot& s : data.screenshots) {
            const FakeUser* user = data.user(s.user_id);
            const QJsonValue activity = s.metadata.value(QStringLiteral("activity"));
            QJsonObject row{
                {QStringLiteral("id"), s.id},
                {QStringLiteral("user_id"),
                 many2one(user ? user->id : 0, user ? user->name : QString())},
                {QStringLiteral("entry_id"),
                 many2one(s.entry_id, QStringLiteral("Entry %1").arg(s.entry_id))},
                {QStringLiteral("captured_at"), text_or_false(s.captured_at)},
                {QStringLiteral("create_date"), text_or_false(s.create_date)},
                {QStringLiteral("image"), text_or_false(s.image)},
                {QStringLiteral("time_duration"), 0.0},
                {QStringLiteral("activity_data"),
                 activity.isObject()
                     ? QJsonValue(QString::fromUtf8(
                           QJsonDocument(activity.toObject()).toJson(QJsonDocument::Compact)))
                     : QJsonValue(false)},
                {QStringLiteral("active_window"),
                 text_or_false(window_title(s.metadata.value(QStringLiteral("active_window"))))}};
            if (data.thumbnail_field) {
                row.insert(QStringLiteral("image_thumbnail"),
                           text_or_false(s.thumbnail.isEmpty() ? s.image : s.thumbnail));
            }
            rows.append(row);
        }
    } else {
        return std::nullopt;
    }
    return rows;
}

QStringList field_names(const FakeOdooData& data, const QString& model)
{
    // An empty model still has its fields; read them off a blank record.
    FakeOdooData blank;
    blank.thumbnail_field = data.thumbnail_field;
    blank.projects = {FakeProject{}};
    blank.tasks = {FakeTask{}};
    blank.entries = {FakeEntry{}};
    blank.screenshots = {FakeScreenshot{}};
    const auto rows = records(blank, model);
    return rows && !rows->isEmpty() ? rows->first().keys() : QStringList{};
}

ModelError invalid_field(const QString& field, const QString& model)
{
    return {QStringLiteral("builtins.ValueError"),
            QStringLiteral("Invalid field '%1' on model '%2'").arg(field, model)};
}

// The value a comparison sees: a many-to-one pair compares by its id.
QJsonValue comparable(const QJsonValue& value)
{
    const QJsonArray pair = value.toArray();
    if (value.isArray() && pair.size() == 2 && pair.at(0).isDouble() && pair.at(1).isString()) {
        return pair.at(0);
    }
    return value;
}

bool less(const QJsonValue& a, const QJsonValue& b)
{
    if (a.isDouble() && b.isDouble()) {
        return a.toDouble() < b.toDouble();
    }
    return a.toString() < b.toString();
}

bool matches(const QJsonValue& raw, const QString& op, const QJsonValue& value)
{
    const QJsonValue field = comparable(raw);
    const bool many = raw.isArray() && field.isArray(); // many-to-many: a list of ids
    auto holds = [&](const QJsonValue& wanted) {
        return many ? field.toArray().contains(wanted) : field == wanted;
    };
    if (op == QLatin1String("=")) {
        return holds(value);
    }
    if (op == QLatin1String("!=")) {
        return !holds(value);
    }
    if (op == QLatin1String("in") || op == QLatin1String("not in")) {
        const QJsonArray list = value.toArray();
        const bool any = std::any_of(list.begin(), list.end(), holds);
        return op == QLatin1String("in") ? any : !any;
    }
    if (op == QLatin1String("ilike")) {
        return field.toString().contains(value.toString(), Qt::CaseInsensitive);
    }
    if (field.isBool() || field.isNull()) {
        return false; // an empty field is NULL in SQL: no ordering holds
    }
    if (op == QLatin1String("<")) {
        return less(field, value);
    }
    if (op == QLatin1String(">")) {
        return less(value, field);
    }
    if (op == QLatin1String("<=")) {
        return !less(value, field);
    }
    return !less(field, value); // ">="
}

std::optional<ModelError> check_domain(const QJsonArray& domain, const QStringList& fields,
                                       const QString& model)
{
    static const QStringList ops{
        QStringLiteral("="),      QStringLiteral("!="), QStringLiteral("in"),
        QStringLiteral("not in"), QStringLiteral("<"),  QStringLiteral(">"),
        QStringLiteral("<="),     QStringLiteral(">="), QStringLiteral("ilike")};
    for (const QJsonValue& leaf : domain) {
        if (leaf == QJsonValue(QStringLiteral("&"))) {
            continue;
        }
        const QJsonArray triple = leaf.toArray();
        if (triple.size() != 3 || !triple.at(0).isString() ||
            !ops.contains(triple.at(1).toString())) {
            return ModelError{
                QStringLiteral("builtins.ValueError"),
                QStringLiteral("Invalid leaf %1")
                    .arg(QString::fromUtf8(
                        QJsonDocument(QJsonArray{leaf}).toJson(QJsonDocument::Compact)))};
        }
        const QString field = triple.at(0).toString();
        if (!fields.contains(field)) {
            return invalid_field(field, model);
        }
        const QJsonValue value = triple.at(2);
        if (datetime_fields.contains(field) && value.isString() &&
            !server_time::parse(value.toString())) {
            return ModelError{QStringLiteral("builtins.ValueError"),
                              QStringLiteral("time data '%1' does not match format "
                                             "'%Y-%m-%d %H:%M:%S'")
                                  .arg(value.toString())};
        }
    }
    return std::nullopt;
}

bool in_domain(const QJsonObject& row, const QJsonArray& domain)
{
    return std::all_of(domain.begin(), domain.end(), [&](const QJsonValue& leaf) {
        const QJsonArray triple = leaf.toArray();
        return !leaf.isArray() ||
               matches(row.value(triple.at(0).toString()), triple.at(1).toString(), triple.at(2));
    });
}

// Sorts by an order expression such as "write_date desc, id"; empty fields last
// when ascending, as PostgreSQL sorts NULLs.
std::optional<ModelError> sort_rows(QList<QJsonObject>& rows, const QString& order,
                                    const QStringList& fields)
{
    struct Key {
        QString field;
        bool descending = false;
    };
    QList<Key> keys;
    for (const QString& part : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        const QString direction = words.value(1).toLower();
        if (words.size() > 2 || !fields.contains(words.first()) ||
            !(direction.isEmpty() || direction == QLatin1String("asc") ||
              direction == QLatin1String("desc"))) {
            return ModelError{QStringLiteral("builtins.ValueError"),
                              QStringLiteral("Invalid \"order\" specified (%1).").arg(order)};
        }
        keys.append({words.first(), direction == QLatin1String("desc")});
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        for (const Key& key : keys) {
            const QJsonValue x = comparable(a.value(key.field));
            const QJsonValue y = comparable(b.value(key.field));
            const bool x_empty = x.isBool() || x.isNull();
            const bool y_empty = y.isBool() || y.isNull();
            if (x_empty != y_empty) {
                return key.descending ? x_empty : y_empty;
            }
            if (x_empty || x == y) {
                continue;
            }
            return key.descending ? less(y, x) : less(x, y);
        }
        return false;
    });
    return std::nullopt;
}

RpcOutcome failure(const ModelError& error)
{
    return {std::nullopt, odoo_error(error.name, error.message)};
}

RpcOutcome search_read(const FakeOdooData& data, const QString& model, const QJsonArray& args,
                       const QJsonObject& kwargs)
{
    const QStringList known = field_names(data, model);
    const QJsonArray domain = args.at(0).toArray();
    if (auto error = check_domain(domain, known, model)) {
        return failure(*error);
    }
    QJsonArray wanted = kwargs.value(QStringLiteral("fields")).toArray();
    if (wanted.isEmpty()) {
        wanted = args.at(1).toArray();
    }
    for (const QJsonValue& field : wanted) {
        if (!known.contains(field.toString())) {
            return failure(invalid_field(field.toString(), model));
        }
    }
    QList<QJsonObject> rows;
    const std::optional<QList<QJsonObject>> all = records(data, model);
    for (const QJsonObject& row : *all) {
        if (in_domain(row, domain)) {
            rows.append(row);
        }
    }
    const QJsonValue order = kwargs.value(QStringLiteral("order"));
    if (order.isString()) {
        if (auto error = sort_rows(rows, order.toString(), known)) {
            return failure(*error);
        }
    }
    const qint64 offset = std::max<qint64>(0, kwargs.value(QStringLiteral("offset")).toInt());
    const qint64 limit = kwargs.value(QStringLiteral("limit")).toInt();
    rows = rows.mid(int(offset), limit > 0 ? int(limit) : -1);

    QJsonArray result;
    for (const QJsonObject& row : rows) {
        if (wanted.isEmpty()) {
            result.append(row);
            continue;
        }
        QJsonObject picked{{QStringLiteral("id"), row.value(QStringLiteral("id"))}};
        for (const QJsonValue& field : wanted) {
            picked.insert(field.toString(), row.value(field.toString()));
        }
        result.append(picked);
    }
    return {result, std::nullopt};
}

RpcOutcome unlink(FakeOdooData& data, const QString& model, const QJsonArray& args)
{
    QList<qint64> ids;
    const QJsonValue first = args.at(0);
    for (const QJsonValue& id : first.isArray() ? first.toArray() : QJsonArray{first}) {
        ids.append(qint64(id.toDouble()));
    }
    if (model == QLatin1String("time.tracking.screenshot")) {
        for (qint64 id : ids) {
            const auto removed =
                std::remove_if(data.screenshots.begin(), data.screenshots.end(),
                               [id](const FakeScreenshot& s) { return s.id == id; });
            if (removed != data.screenshots.end()) {
                data.screenshots.erase(removed, data.screenshots.end());
                if (data.listener.screenshot_removed) {
                    data.listener.screenshot_removed(id);
                }
            }
        }
        return {QJsonValue(true), std::nullopt};
    }
    return failure({QStringLiteral("odoo.exceptions.AccessError"),
                    QStringLiteral("You are not allowed to delete '%1' records.").arg(model)});
}

} // namespace

QJsonObject odoo_error(const QString& name, const QString& message, int code, const QString& title)
{
    const QJsonObject details{
        {QStringLiteral("name"), name},
        {QStringLiteral("debug"),
         QString(QStringLiteral("Traceback (most recent call last):\n  ...\n") + name +
                 QStringLiteral(": ") + message)},
        {QStringLiteral("message"), message},
        {QStringLiteral("arguments"), QJsonArray{message}},
        {QStringLiteral("context"), QJsonObject{}}};
    return QJsonObject{{QStringLiteral("code"), code},
                       {QStringLiteral("message"), title},
                       {QStringLiteral("data"), details}};
}

RpcOutcome serve_call_kw(FakeOdooData& data, qint64, const QString& model, const QString& method,
                         const QJsonArray& args, const QJsonObject& kwargs)
{
    if (!records(data, model)) {
        return failure({QStringLiteral("builtins.KeyError"), model});
    }
    if (method == QLatin1String("search_read")) {
        return search_read(data, model, args, kwargs);
    }
    if (method == QLatin1String("unlink")) {
        return unlink(data, model, args);
    }
    return failure({QStringLiteral("builtins.AttributeError"),
                    QStringLiteral("The method '%1.%2' does not exist").arg(model, method)});
}

QDateTime server_clock_now(const FakeOdooData& data)
{
    return agent_clock::now_utc().addSecs(data.clock_offset_s);
}

QString server_now(const FakeOdooData& data)
{
    return server_time::format(server_clock_now(data));
}

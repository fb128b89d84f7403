// The JSON key-value cache (kv_store).
#include "core/clock.h"
#include "store/database/offline_database.h"
#include "store/database/store_sql.h"
#include "store/local_time.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Any JSON value as text (QJsonDocument alone holds only objects and arrays).
std::optional<QString> json_value_text(const QJsonValue& value)
{
    if (value.isUndefined()) {
        return std::nullopt;
    }
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

std::optional<QJsonValue> json_value_from_text(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
        return std::nullopt;
    }
    return doc.array().at(0);
}

} // namespace

void OfflineDatabase::set_kv(const QString& key, const QJsonValue& value)
{
    std::lock_guard lock(mutex_);
    try {
        const std::optional<QString> text = json_value_text(value);
        if (!text) {
            return;
        }
        recorded([&] {
            SqliteTransaction transaction(statements_);
            SqliteStatement upsert(statements_, store_sql::set_kv);
            upsert.bind(1, key).bind(2, *text).bind(3,
                                                    local_time::to_store_text(agent_clock::now()));
            upsert.run();
            transaction.commit();
        });
    } catch (const std::exception&) {
        // Absorbed: the cache is an optimisation; nothing is stored.
    }
}

std::optional<QJsonValue> OfflineDatabase::get_kv(const QString& key)
{
    std::lock_guard lock(mutex_);
    try {
        SqliteStatement query(statements_, store_sql::get_kv);
        query.bind(1, key);
        if (!query.step()) {
            return std::nullopt;
        }
        const std::optional<QString> text = query.optional_text(0);
        if (!text || text->isEmpty()) {
            return std::nullopt;
        }
        return json_value_from_text(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

#include "tests/ui/tracking/stored_entries.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <sqlite3.h>

QList<StoredEntry> read_stored_entries(const QString& store_path)
{
    QList<StoredEntry> rows;
    if (!QFile::exists(store_path)) {
        return rows;
    }
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(store_path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(handle);
        ADD_FAILURE() << "cannot open the store";
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle,
                       "SELECT action, local_entry_id, server_entry_id, synced, data, user_id "
                       "FROM queued_entries ORDER BY id",
                       -1, &statement, nullptr);
    const auto text = [statement](int column) -> std::optional<QString> {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
            return std::nullopt;
        }
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    };
    const auto integer = [statement](int column) -> std::optional<qint64> {
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
            return std::nullopt;
        }
        return sqlite3_column_int64(statement, column);
    };
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        StoredEntry row;
        row.action = text(0).value_or(QString());
        row.local_entry_id = text(1);
        row.server_entry_id = integer(2);
        row.synced = integer(3).value_or(0) != 0;
        row.data = QJsonDocument::fromJson(text(4).value_or(QString()).toUtf8()).object();
        row.user_id = integer(5);
        rows.append(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return rows;
}

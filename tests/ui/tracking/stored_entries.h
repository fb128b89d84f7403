#pragma once

#include <optional>
#include <QJsonObject>
#include <QList>
#include <QString>

// One row of queued_entries as a test reads it back from the store file.
struct StoredEntry {
    QString action;
    std::optional<QString> local_entry_id;
    std::optional<qint64> server_entry_id;
    bool synced = false;
    QJsonObject data;
    std::optional<qint64> user_id;
};

// Rows of the store file at `store_path`, in insertion order (none when the
// file does not exist).
QList<StoredEntry> read_stored_entries(const QString& store_path);

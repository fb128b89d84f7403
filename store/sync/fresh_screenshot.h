#pragma once

#include <optional>
#include <QByteArray>
#include <QJsonObject>

// A screenshot the tick has just taken while the server knows its session,
// handed to the sync worker to be sent at once (SyncWorker::send_fresh).
struct FreshScreenshot {
    // Its queued row, claimed for this upload (add_screenshot_for_upload);
    // absent when the store could not keep it, so only the server gets it.
    std::optional<qint64> row_id;
    qint64 server_entry_id = 0;
    QByteArray image; // JPEG, as queued; empty for a record without an image (`withheld`)
    QJsonObject metadata;
};

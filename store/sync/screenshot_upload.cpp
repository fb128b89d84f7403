// The screenshot rows of a sync pass: the session's server entry, the upload,
// and the server's id of what was uploaded; and the fresh screenshots the
// tick hands over, sent at once.
#include "platform/console_line.h"
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_replies.h"
#include "store/sync/sync_worker.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>

using namespace sync_replies;

void SyncWorker::send_fresh(FreshScreenshot shot)
{
    std::lock_guard lock(pause_mutex_);
    fresh_.push_back(std::move(shot));
    pause_.notify_all();
}

int SyncWorker::send_fresh_screenshots()
{
    int delivered = 0;
    int sent = 0;
    for (;;) {
        std::optional<FreshScreenshot> shot;
        {
            std::lock_guard lock(pause_mutex_);
            if (fresh_.empty()) {
                break;
            }
            shot = std::move(fresh_.front());
            fresh_.pop_front();
        }
        ++sent;
        delivered += upload_fresh(*shot) ? 1 : 0;
    }
    if (sent > 0) {
        emit fresh_screenshots_sent(delivered);
    }
    return delivered;
}

bool SyncWorker::upload_fresh(const FreshScreenshot& shot)
{
    // Claimed as it was queued; released however this ends, after its mark.
    std::optional<OfflineDatabase::UploadClaim> claim;
    if (shot.row_id) {
        claim.emplace(db, *shot.row_id);
    }
    if (!api.is_online.load()) {
        return false; // the passes send the row once the server is back
    }
    try {
        const QString withheld = shot.metadata.value(QStringLiteral("withheld")).toString();
        const std::optional<QJsonObject> answer =
            shot.image.isEmpty() && !withheld.isEmpty()
                ? api.upload_withheld_screenshot(shot.server_entry_id, withheld, shot.metadata)
                : api.upload_screenshot(shot.server_entry_id,
                                        QString::fromLatin1(shot.image.toBase64()), shot.metadata);
        if (!succeeded(answer)) {
            return false; // queued for the passes, without a message
        }
        if (shot.row_id) {
            db.mark_screenshot_synced(*shot.row_id); // no server screenshot id on this path
        }
        return true;
    } catch (const std::exception& e) {
        print_console_line(std::string(shot.row_id ? "Screenshot upload failed (queued): "
                                                   : "Screenshot upload failed: ") +
                           e.what());
    }
    return false;
}

int SyncWorker::sync_screenshots()
{
    int delivered = 0;
    const QList<QueuedScreenshot> shots = db.get_ready_screenshots(5, api.uid);
    if (!shots.isEmpty()) {
        tell_delivery();
    }
    for (const QueuedScreenshot& shot : shots) {
        try {
            switch (upload_screenshot_row(shot)) {
            case RowOutcome::Delivered:
                ++delivered;
                break;
            case RowOutcome::Refused:
                db.increment_retry(QueueTable::Screenshots, shot.id);
                break;
            case RowOutcome::Skipped:
                break;
            }
        } catch (const DeliveryNotRecorded&) {
            throw;
        } catch (const std::exception& e) {
            qCCritical(agent_offline).noquote().nospace()
                << "Error syncing screenshot " << shot.id << ": " << QString::fromUtf8(e.what());
            try {
                db.increment_retry(QueueTable::Screenshots, shot.id);
            } catch (const std::exception&) {
                // The row stays pending either way.
            }
        }
    }
    return delivered;
}

std::optional<qint64> SyncWorker::session_entry_id(const QueuedScreenshot& shot)
{
    if (!shot.local_entry_id) {
        return std::nullopt; // a session taken over from the server
    }
    if (shot.local_entry_id->startsWith(QLatin1String("local_"))) {
        const std::optional<QueuedEntry> start = db.find_start_entry(shot.local_entry_id);
        return start ? nonzero(start->server_entry_id) : std::nullopt;
    }
    bool ok = false;
    const qint64 id = shot.local_entry_id->toLongLong(&ok);
    return ok ? nonzero(id) : std::nullopt;
}

SyncWorker::RowOutcome SyncWorker::upload_screenshot_row(const QueuedScreenshot& shot)
{
    if (belongs_to_another_user(shot.user_id)) {
        return RowOutcome::Skipped;
    }
    const std::optional<qint64> server_entry_id = session_entry_id(shot);
    if (!server_entry_id) {
        return RowOutcome::Skipped; // its session has no server entry (yet): no retry counted
    }
    // The fresh upload of this row may be under way, or may have delivered it
    // since the batch was read.
    if (!db.try_claim_upload(shot.id)) {
        return RowOutcome::Skipped;
    }
    const OfflineDatabase::UploadClaim claim(db, shot.id);

    const QJsonObject metadata = parse_object(shot.meta_data, "screenshot metadata");
    const QString withheld = metadata.value(QStringLiteral("withheld")).toString();
    if (shot.image_data.isEmpty() && !withheld.isEmpty()) {
        const std::optional<QJsonObject> result =
            api.upload_withheld_screenshot(*server_entry_id, withheld, metadata);
        qCInfo(agent_offline).noquote().nospace() << "*** UPLOAD RESPONSE ***: " << render(result);
        if (succeeded(result)) {
            const QJsonObject data = result->value(QStringLiteral("data")).toObject();
            record_screenshot_synced(shot.id, json_id(data.value(QStringLiteral("screenshot_id"))));
            return RowOutcome::Delivered;
        }
        if (!result || !api.is_online.load()) {
            return RowOutcome::Refused; // not answered: tried again
        }
        // A module that wants an image with every record: the interval goes
        // without one (its time is the entry's and stays), and is not retried.
        static std::once_flag told;
        std::call_once(told, [&] {
            qCWarning(agent_offline).noquote().nospace()
                << "The server does not take screenshot records without an image; "
                   "withheld intervals are not recorded there: "
                << render(result);
        });
        record_screenshot_synced(shot.id, std::nullopt);
        return RowOutcome::Delivered;
    }
    const QString image = QString::fromLatin1(shot.image_data.toBase64());
    const std::optional<QJsonObject> result =
        api.upload_screenshot(*server_entry_id, image, metadata);
    qCInfo(agent_offline).noquote().nospace() << "*** UPLOAD RESPONSE ***: " << render(result);
    if (!succeeded(result)) {
        return RowOutcome::Refused;
    }

    const QJsonObject data = result->value(QStringLiteral("data")).toObject();
    std::optional<qint64> server_shot_id = json_id(data.value(QStringLiteral("screenshot_id")));
    if (!server_shot_id) {
        server_shot_id = json_id(data.value(QStringLiteral("id")));
    }
    if (!server_shot_id) {
        qCWarning(agent_offline).noquote().nospace()
            << "No ID in response. Trying fallback search...";
        try {
            server_shot_id = api.get_newest_screenshot_id(*server_entry_id);
            if (server_shot_id) {
                qCInfo(agent_offline).noquote().nospace()
                    << "Fallback retrieved Server ID: " << *server_shot_id;
            }
        } catch (const std::exception& fb_err) {
            qCCritical(agent_offline).noquote().nospace()
                << "Fallback ID fetch failed: " << QString::fromUtf8(fb_err.what());
        }
    }
    if (server_shot_id) {
        record_screenshot_synced(shot.id, server_shot_id);
    } else {
        qCCritical(agent_offline).noquote().nospace()
            << "CRITICAL: Could not determine Server ID for screenshot " << shot.id
            << ". Deletion will fail.";
        record_screenshot_synced(shot.id, std::nullopt);
    }
    return RowOutcome::Delivered;
}

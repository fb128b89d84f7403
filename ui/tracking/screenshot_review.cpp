#include "ui/tracking/screenshot_review.h"

#include "core/clock.h"
#include "core/screenshot_policy.h"
#include "store/database/offline_database.h"

#include <algorithm>

namespace {

qint64 now_seconds()
{
    return agent_clock::now_utc().toSecsSinceEpoch();
}

} // namespace

ScreenshotReview::ScreenshotReview(OfflineDatabase& db, QObject* parent) : QObject(parent), db_(db)
{
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &ScreenshotReview::check);
}

qint64 ScreenshotReview::add(const std::optional<QString>& local_entry_id,
                             std::optional<qint64> server_entry_id, const QByteArray& image,
                             const QJsonObject& metadata, std::optional<qint64> user_id,
                             qint64 seconds)
{
    const qint64 send_after = now_seconds() + seconds;
    const qint64 row_id =
        db_.add_held_screenshot(local_entry_id, image, metadata, user_id, send_after);
    waiting_.append(Shot{row_id, send_after, image, metadata, server_entry_id});
    timer_.start();
    emit changed();
    return row_id;
}

bool ScreenshotReview::withhold(qint64 row_id)
{
    const auto shot = std::find_if(waiting_.begin(), waiting_.end(),
                                   [&](const Shot& s) { return s.row_id == row_id; });
    const QJsonObject metadata = ScreenshotPolicy::withheld_metadata(
        shot != waiting_.end() ? shot->metadata : QJsonObject{}, ScreenshotPolicy::Withheld::User);
    const bool withheld = db_.withhold_screenshot(row_id, metadata);
    if (shot != waiting_.end()) {
        waiting_.erase(shot);
    }
    emit changed();
    return withheld;
}

std::optional<qint64> ScreenshotReview::seconds_left(qint64 row_id) const
{
    for (const Shot& shot : waiting_) {
        if (shot.row_id == row_id) {
            return std::max<qint64>(0, shot.send_after - now_seconds());
        }
    }
    return std::nullopt;
}

QString ScreenshotReview::countdown_text(qint64 seconds_left)
{
    return tr("sending in %1 s").arg(seconds_left);
}

void ScreenshotReview::check()
{
    const qint64 now = now_seconds();
    QList<Shot> due_now;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->send_after <= now) {
            due_now.append(*it);
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    if (waiting_.isEmpty()) {
        timer_.stop();
    }
    for (const Shot& shot : due_now) {
        emit due(shot);
    }
    emit changed();
}

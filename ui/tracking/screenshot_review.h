#pragma once

#include <optional>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTimer>

class OfflineDatabase;

// The screenshots that wait on this computer before they are sent, for the
// user to withhold meanwhile. The store holds each row back until its moment
// (so a restart keeps the wait, and quitting never waits for it); this keeps
// the shots of this run, counts down by the agent clock, and says when one
// is due.
class ScreenshotReview final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenshotReview)

public:
    struct Shot {
        qint64 row_id = 0;
        qint64 send_after = 0; // Unix seconds, the agent clock
        QByteArray image;      // JPEG
        QJsonObject metadata;
        std::optional<qint64> server_entry_id; // its session's, when the server knew it
    };

    explicit ScreenshotReview(OfflineDatabase& db, QObject* parent = nullptr);

    // Queues a screenshot held back for `seconds` from now and answers its
    // row id. Throws what the store throws (then nothing waits).
    qint64 add(const std::optional<QString>& local_entry_id, std::optional<qint64> server_entry_id,
               const QByteArray& image, const QJsonObject& metadata, std::optional<qint64> user_id,
               qint64 seconds);
    // Drops the image of a waiting shot: the record goes without it, saying
    // `withheld` "user". False when it was already sent or is being sent.
    bool withhold(qint64 row_id);

    // Seconds until the shot's moment; absent when it does not wait.
    std::optional<qint64> seconds_left(qint64 row_id) const;
    // The shots still waiting, oldest first.
    const QList<Shot>& waiting() const { return waiting_; }

    // What a waiting shot shows: "sending in 45 s".
    static QString countdown_text(qint64 seconds_left);

    // Hands over (due) the shots whose moment came; runs every second while
    // any shot waits.
    void check();

signals:
    // The shot's wait is over: it may be sent now.
    void due(const ScreenshotReview::Shot& shot);
    // A shot was added, withheld, became due, or its seconds changed.
    void changed();

private:
    OfflineDatabase& db_;
    QList<Shot> waiting_;
    QTimer timer_;
};

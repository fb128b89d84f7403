#pragma once

#include <atomic>
#include <QDeadlineTimer>
#include <QImage>
#include <QObject>
#include <QThread>

class OdooAPI;

// Fetches the full image of server screenshots off the UI thread, one at a
// time on its own thread, for the viewer that shows the thumbnail meanwhile.
// Only the newest request is fetched: one still waiting when a newer one
// comes is dropped. Results arrive through image_loaded (queued); a failed
// fetch emits nothing and leaves a console line.
class ShotImageLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShotImageLoader)

public:
    explicit ShotImageLoader(OdooAPI& api, QObject* parent = nullptr);
    ~ShotImageLoader() override; // waits for a running fetch

    // Asks for the full image of server shot `screenshot_id`.
    void request(qint64 screenshot_id);
    // Ends the thread once its current fetch is done; false if it is still
    // busy at `deadline`.
    bool stop(QDeadlineTimer deadline);

signals:
    void image_loaded(qint64 screenshot_id, const QImage& image);

private:
    void fetch(qint64 screenshot_id); // on the loader's thread

    OdooAPI& api_;
    QThread thread_;
    QObject* worker_; // lives on thread_; the requests are queued to it
    std::atomic<qint64> newest_{0};
};

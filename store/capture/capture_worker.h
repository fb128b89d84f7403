#pragma once

#include "store/capture/screenshot_capture.h"

#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QRect>
#include <QSize>

class QThread;

// The screenshot tick's own thread: the grab, the blur or resize and the JPEG
// run there, so the thread that asks (the UI thread) only starts a capture and
// takes its answer. The thread starts with the first capture and sleeps in its
// event loop between captures, holding no grab buffer. One capture at a time.
class CaptureWorker final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaptureWorker)

public:
    struct Request {
        // The desktop's own grab, run on the capture thread; empty: the
        // capture thread's shared-memory grab of `area`, else Qt's grab on
        // this object's thread.
        ScreenshotCapture::ScreenGrab grab;
        QRect area; // device pixels, read by the caller (ScreenshotCapture::screen_area)
        int quality = 75;
        QSize max_size = ScreenshotCapture::default_max_size;
        bool blur = false;
    };
    // The JPEG, or nothing when the capture failed (logged as capture() logs).
    using Done = std::function<void(std::optional<QByteArray> jpeg)>;

    explicit CaptureWorker(QObject* parent = nullptr);
    // Stops as stop() does, giving a capture in flight two seconds to end.
    ~CaptureWorker() override;

    // Starts `request`; `done` runs later on this object's thread, unless the
    // worker was stopped first. False, with nothing started, while a capture
    // is in flight or after stop().
    bool start(Request request, Done done);
    bool busy() const { return static_cast<bool>(done_); }

    // No more captures; the answer of one in flight is dropped. Waits for the
    // thread until `deadline`: true once it has ended. A thread still inside
    // a grab past it is left to the process exit (destroying it would end the
    // process).
    bool stop(QDeadlineTimer deadline);

private:
    struct Link;
    // Runs `request` on the capture thread; its answer comes to answered().
    void post(Request request);
    // On this object's thread. Where the capture thread's grab had no path,
    // Qt grabs here and the capture thread encodes that image.
    void answered(std::optional<QByteArray> jpeg, bool needs_portable_grab, Request request);

    std::unique_ptr<QThread> thread_;
    std::unique_ptr<QObject> runner_; // lives on thread_: the captures run in its events
    std::shared_ptr<Link> link_;      // how the capture thread reaches this object
    Done done_;                       // set while a capture is in flight
    bool stopped_ = false;
};

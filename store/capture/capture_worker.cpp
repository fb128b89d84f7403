#include "store/capture/capture_worker.h"

#include "store/store_log.h"

#include <exception>
#include <mutex>
#include <QImage>
#include <QThread>
#include <utility>
#include <vector>

namespace {

constexpr int destructor_wait_ms = 2000;

} // namespace

// The capture thread answers through this: once the worker is stopped (or
// gone) nothing is posted to it any more.
struct CaptureWorker::Link {
    std::mutex mutex;
    CaptureWorker* owner = nullptr;
};

CaptureWorker::CaptureWorker(QObject* parent) : QObject(parent), link_(std::make_shared<Link>())
{
    link_->owner = this;
}

CaptureWorker::~CaptureWorker()
{
    stop(QDeadlineTimer(destructor_wait_ms));
}

bool CaptureWorker::start(Request request, Done done)
{
    if (stopped_ || busy()) {
        return false;
    }
    if (!thread_) {
        thread_ = std::make_unique<QThread>();
        thread_->setObjectName(QStringLiteral("capture"));
        runner_ = std::make_unique<QObject>();
        runner_->moveToThread(thread_.get());
        thread_->start();
    }
    done_ = std::move(done);
    post(std::move(request));
    return true;
}

void CaptureWorker::post(Request request)
{
    QMetaObject::invokeMethod(
        runner_.get(),
        [link = link_, request = std::move(request)]() mutable {
            std::optional<QByteArray> jpeg;
            bool needs_portable_grab = false;
            if (request.grab) {
                jpeg = ScreenshotCapture::capture_from(request.grab, request.quality,
                                                       request.max_size, request.blur);
            } else if (const QImage shared = ScreenshotCapture::grab_shared(request.area);
                       !shared.isNull()) {
                // The image wraps the grab buffer, which capture_from gives
                // back once it is encoded.
                jpeg = ScreenshotCapture::capture_from(
                    [&shared] { return shared; }, request.quality, request.max_size, request.blur);
            } else {
                needs_portable_grab = true;
            }
            const std::lock_guard lock(link->mutex);
            if (CaptureWorker* owner = link->owner) {
                QMetaObject::invokeMethod(
                    owner,
                    [owner, jpeg = std::move(jpeg), needs_portable_grab,
                     request = std::move(request)]() mutable {
                        owner->answered(std::move(jpeg), needs_portable_grab, std::move(request));
                    },
                    Qt::QueuedConnection);
            }
        },
        Qt::QueuedConnection);
}

void CaptureWorker::answered(std::optional<QByteArray> jpeg, bool needs_portable_grab,
                             Request request)
{
    if (!busy()) {
        return; // stopped meanwhile
    }
    if (needs_portable_grab) {
        try {
            const QImage image = ScreenshotCapture::grab_portable();
            request.grab = [image] { return image; };
            post(std::move(request));
            return;
        } catch (const std::exception& e) {
            qCCritical(agent_offline).noquote()
                << QStringLiteral("Screenshot capture error: ") + QString::fromUtf8(e.what());
        }
    }
    const Done done = std::exchange(done_, nullptr);
    done(std::move(jpeg));
}

bool CaptureWorker::stop(QDeadlineTimer deadline)
{
    stopped_ = true;
    done_ = nullptr;
    {
        const std::lock_guard lock(link_->mutex);
        link_->owner = nullptr;
    }
    if (!thread_) {
        return true;
    }
    thread_->quit();
    if (thread_->wait(deadline)) {
        runner_.reset();
        thread_.reset();
        return true;
    }
    // Still inside a grab: kept, never destroyed, until the process exits.
    struct LeftBehind {
        std::unique_ptr<QThread> thread;
        std::unique_ptr<QObject> runner;
    };
    static auto* left_behind = new std::vector<LeftBehind>;
    left_behind->push_back({std::move(thread_), std::move(runner_)});
    return false;
}

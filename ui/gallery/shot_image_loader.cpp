#include "ui/gallery/shot_image_loader.h"

#include "server/odoo_api.h"
#include "ui/tracking/console.h"

#include <QMetaObject>

ShotImageLoader::ShotImageLoader(OdooAPI& api, QObject* parent)
    : QObject(parent), api_(api), worker_(new QObject)
{
    thread_.setObjectName(QStringLiteral("ShotImageLoader"));
    worker_->moveToThread(&thread_);
}

ShotImageLoader::~ShotImageLoader()
{
    stop(QDeadlineTimer(QDeadlineTimer::Forever));
    delete worker_;
}

void ShotImageLoader::request(qint64 screenshot_id)
{
    newest_ = screenshot_id;
    if (!thread_.isRunning()) {
        thread_.start();
    }
    QMetaObject::invokeMethod(
        worker_,
        [this, screenshot_id] {
            if (newest_ == screenshot_id) {
                fetch(screenshot_id);
            }
        },
        Qt::QueuedConnection);
}

bool ShotImageLoader::stop(QDeadlineTimer deadline)
{
    thread_.quit();
    return thread_.wait(deadline);
}

void ShotImageLoader::fetch(qint64 screenshot_id)
{
    const std::optional<QByteArray> bytes = api_.get_screenshot_image(screenshot_id);
    QImage image;
    if (bytes) {
        image.loadFromData(*bytes);
    }
    if (image.isNull()) {
        // The viewer keeps showing the thumbnail.
        console_line(
            QStringLiteral("Could not load the full image of screenshot %1").arg(screenshot_id));
        return;
    }
    emit image_loaded(screenshot_id, image);
}

// Gallery speed: loading 60 screenshots into the grid (first from the images,
// then from the kept thumbnails), and re-laying out the 60 cards on a resize
// (which must not decode any image again). For scale,
// the same relayout when every card decodes its image anew is measured in the
// same run.
#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "ui/gallery/gallery_shot.h"
#include "ui/gallery/screenshots_view.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

namespace {

// A screen-like 1920 × 1080 JPEG: gradients, panels and some noise, so the
// decoder does real work.
QByteArray screen_jpeg(int seed)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 91) % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(static_cast<quint32>(seed));
    for (int i = 0; i < 400; ++i) {
        painter.fillRect(random.bounded(1900), random.bounded(1060), random.bounded(300),
                         random.bounded(40), QColor::fromRgb(random.generate()));
    }
    painter.setPen(Qt::black);
    for (int y = 0; y < 1080; y += 18) {
        painter.drawText(20, y,
                         QStringLiteral("line %1 of a document on screen %2").arg(y).arg(seed));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 75);
    return bytes;
}

// Median time of `work`; the events it leaves are handled after each run,
// untimed, as the event loop would do next.
double median_ms(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void print(const char* name, double value, const char* unit)
{
    std::printf("%s: %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("LOCALAPPDATA", dir.path().toUtf8());

    OfflineDatabase db(dir.filePath(QStringLiteral("bench.db")));
    OdooAPI api(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("bench"), QStringLiteral("x"));
    api.uid = 7;
    for (int i = 0; i < 60; ++i) {
        db.add_screenshot(QStringLiteral("local_%1").arg(i), screen_jpeg(i),
                          QJsonObject{{QStringLiteral("active_window"), QStringLiteral("Editor")}},
                          7);
    }

    ScreenshotsView view(api, db);
    view.resize(1200, 900);
    view.show();
    QCoreApplication::processEvents();

    // The first load reads every image once and keeps a thumbnail per row;
    // the loads after it read the thumbnails only.
    QElapsedTimer first;
    first.start();
    view.load_screenshots_data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    print("gallery_first_load_60_ms", static_cast<double>(first.nsecsElapsed()) / 1e6, "ms");
    QCoreApplication::processEvents();

    const double load = median_ms(5, [&] {
        view.load_screenshots_data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    if (view.cached_screenshots.size() != 60) {
        std::fprintf(stderr, "expected 60 shots, got %lld\n",
                     static_cast<long long>(view.cached_screenshots.size()));
        return 1;
    }
    print("gallery_load_60_ms", load, "ms");

    // The relayout: a resize of the shown page rebuilds the grid and the
    // replaced cards are deleted. The second figure adds what the event loop
    // does next: polish, layout and paint of the visible cards.
    int width = 1200;
    std::vector<double> relayouts;
    std::vector<double> with_paint;
    for (int i = 0; i < 21; ++i) {
        width = width == 1200 ? 1500 : 1200;
        QElapsedTimer timer;
        timer.start();
        view.resize(width, 900);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        relayouts.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
        view.repaint();
        with_paint.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(relayouts.begin(), relayouts.end());
    std::sort(with_paint.begin(), with_paint.end());
    const double relayout = relayouts[relayouts.size() / 2];
    print("gallery_relayout_60_ms", relayout, "ms");
    print("gallery_relayout_and_paint_60_ms", with_paint[with_paint.size() / 2], "ms");

    // The same relayout when each card decodes its image again.
    const QList<QueuedScreenshot> rows = db.get_recent_screenshots(60, 7);
    qint64 image_bytes = 0;
    qint64 thumbnail_bytes = 0;
    for (const QueuedScreenshot& row : rows) {
        image_bytes += row.image_data.size();
    }
    for (const GalleryShot& shot : std::as_const(view.cached_screenshots)) {
        thumbnail_bytes += shot.kept_thumbnail.size();
    }
    print("gallery_images_60_kb", static_cast<double>(image_bytes) / 1024, "KB");
    print("gallery_load_reads_60_kb", static_cast<double>(thumbnail_bytes) / 1024, "KB");
    const auto image_of = [&rows](int index) { return rows.at(index).image_data; };
    const double decoding = median_ms(5, [&] {
        for (int i = 0; i < view.cached_screenshots.size(); ++i) {
            view.cached_screenshots[i].thumbnail = decode_card_thumbnail(image_of(i));
        }
        view.layout_screenshots();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    const double full_decoding = median_ms(5, [&] {
        for (int i = 0; i < view.cached_screenshots.size(); ++i) {
            GalleryShot& shot = view.cached_screenshots[i];
            const QImage full = QImage::fromData(image_of(i));
            const QImage cover =
                full.scaled(gallery_thumb_width, gallery_thumb_height,
                            Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            shot.thumbnail = cover.copy((cover.width() - gallery_thumb_width) / 2,
                                        (cover.height() - gallery_thumb_height) / 2,
                                        gallery_thumb_width, gallery_thumb_height);
        }
        view.layout_screenshots();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    print("gallery_relayout_60_reduced_decode_ms", decoding, "ms");
    print("gallery_relayout_60_full_decode_ms", full_decoding, "ms");
    print("gallery_relayout_vs_full_decode", full_decoding / relayout, "x");
    // The headline: what a resize costs until the user sees it.
    print("gallery_resize_until_painted_60_ms", with_paint[with_paint.size() / 2], "ms");
    return 0;
}

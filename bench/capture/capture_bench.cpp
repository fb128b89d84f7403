// Screenshot pipeline figures, printed one per line as "name: value unit".
// Every contender runs on the same generated desktop image in this same run;
// the ratios are what counts on a noisy machine.
#include "bench/support/private_display.h"
#include "desktop_image.h"
#include "platform/screen_grab.h"
#include "store/capture/lanczos_resize.h"
#include "store/capture/screenshot_capture.h"
#include "ui/presence/activity_monitor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <jpeglib.h>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>
#include <vector>

namespace {

constexpr int rounds = 31;
constexpr int quality = 75;
const QSize max_size(1920, 1080);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The Pillow pipeline in a python3 process that runs one round per request,
// so its rounds interleave with ours and both see the same machine.
class PillowPipeline final {
public:
    PillowPipeline(const QImage& image, QSize target)
    {
        const QString raw = dir_.filePath(QStringLiteral("desktop.rgb"));
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        for (int y = 0; y < rgb.height(); ++y) {
            file.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        }
        file.close();
        python_.start(QStringLiteral(PILLOW_PYTHON),
                      {QStringLiteral(PILLOW_PIPELINE_SCRIPT), raw, QString::number(image.width()),
                       QString::number(image.height()), QString::number(target.width()),
                       QString::number(target.height())});
        ok_ = python_.waitForStarted() && read_line() == "ready";
        if (!ok_) {
            std::fprintf(stderr, "pillow pipeline did not start: %s\n",
                         python_.readAllStandardError().constData());
        }
    }
    ~PillowPipeline()
    {
        python_.closeWriteChannel();
        python_.waitForFinished(10000);
    }
    PillowPipeline(const PillowPipeline&) = delete;
    PillowPipeline& operator=(const PillowPipeline&) = delete;

    bool ok() const { return ok_; }

    // One round; its milliseconds (negative on failure) and output bytes.
    double round(qsizetype* bytes)
    {
        python_.write("round\n");
        python_.waitForBytesWritten();
        const QList<QByteArray> parts = read_line().split(' ');
        if (parts.size() != 2) {
            return -1;
        }
        *bytes = parts[1].toLongLong();
        return parts[0].toDouble();
    }

private:
    QByteArray read_line()
    {
        while (!python_.canReadLine()) {
            if (!python_.waitForReadyRead(120000)) {
                return {};
            }
        }
        return python_.readLine().trimmed();
    }

    QTemporaryDir dir_;
    QProcess python_;
    bool ok_ = false;
};

// Milliseconds of one call of `work`; `bytes` is what it produced.
double time_ms(const std::function<QByteArray()>& work, qsizetype* bytes)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray out = work();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    *bytes = out.size();
    return ms;
}

// libjpeg-turbo on its own: packed RGB in, the same settings as the agent.
QByteArray libjpeg_alone(const QImage& rgb888)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long out_size = 0;
    jpeg_mem_dest(&cinfo, &out, &out_size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb888.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb888.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb888.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<int>(out_size));
    std::free(out);
    return bytes;
}

void print(const QString& name, double value, const char* unit)
{
    std::printf("%s: %.3f %s\n", name.toUtf8().constData(), value, unit);
    std::fflush(stdout);
}

void bench_downscale(QSize screen)
{
    const QImage desktop = make_desktop_image(screen);
    const QSize target = LanczosResize::fit_within(screen, max_size);
    const QString name = QStringLiteral("pipeline_%1x%2_to_%3x%4")
                             .arg(screen.width())
                             .arg(screen.height())
                             .arg(target.width())
                             .arg(target.height());
    PillowPipeline pillow(desktop, target);
    if (!pillow.ok()) {
        return;
    }
    std::vector<double> ours;
    std::vector<double> theirs;
    qsizetype ours_bytes = 0;
    qsizetype pillow_bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(
            time_ms([&] { return ScreenshotCapture::encode_image(desktop, quality, max_size); },
                    &ours_bytes));
        theirs.push_back(pillow.round(&pillow_bytes));
    }
    const double o = median(ours);
    const double p = median(theirs);
    print(name + QStringLiteral("_ours"), o, "ms");
    print(name + QStringLiteral("_pillow"), p, "ms");
    print(name + QStringLiteral("_speedup_vs_pillow"), p / o, "x");
    print(name + QStringLiteral("_size_ours"), static_cast<double>(ours_bytes), "bytes");
    print(name + QStringLiteral("_size_pillow"), static_cast<double>(pillow_bytes), "bytes");
    print(name + QStringLiteral("_size_ratio_vs_pillow"),
          static_cast<double>(ours_bytes) / static_cast<double>(pillow_bytes), "x");
}

void bench_encode_only()
{
    const QImage desktop = make_desktop_image({1920, 1080});
    const QImage rgb888 = desktop.convertToFormat(QImage::Format_RGB888);
    PillowPipeline pillow(desktop, desktop.size());
    std::vector<double> ours;
    std::vector<double> alone;
    std::vector<double> theirs;
    qsizetype ours_bytes = 0;
    qsizetype alone_bytes = 0;
    qsizetype pillow_bytes = 0;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(
            time_ms([&] { return ScreenshotCapture::encode_image(desktop, quality, max_size); },
                    &ours_bytes));
        alone.push_back(time_ms([&] { return libjpeg_alone(rgb888); }, &alone_bytes));
        if (pillow.ok()) {
            theirs.push_back(pillow.round(&pillow_bytes));
        }
    }
    const double o = median(ours);
    const double a = median(alone);
    print(QStringLiteral("encode_1920x1080_ours"), o, "ms");
    print(QStringLiteral("encode_1920x1080_libjpeg_turbo_alone"), a, "ms");
    print(QStringLiteral("encode_1920x1080_ours_vs_libjpeg_turbo"), o / a, "x");
    print(QStringLiteral("encode_1920x1080_size_ours"), static_cast<double>(ours_bytes), "bytes");
    print(QStringLiteral("encode_1920x1080_size_libjpeg_turbo_alone"),
          static_cast<double>(alone_bytes), "bytes");
    if (!theirs.empty()) {
        print(QStringLiteral("encode_1920x1080_pillow"), median(theirs), "ms");
        print(QStringLiteral("encode_1920x1080_speedup_vs_pillow"), median(theirs) / o, "x");
    }
}

double process_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The monitor samples twenty times a second whether or not anyone moves;
// nothing else in this process runs meanwhile.
void bench_activity_monitor()
{
    constexpr int seconds = 6;
    ActivityMonitor monitor;
    monitor.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double cpu_start = process_cpu_seconds();
    const auto wall_start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = process_cpu_seconds() - cpu_start;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    monitor.stop();
    monitor.wait();
    print(QStringLiteral("activity_monitor_cpu"), 100.0 * cpu / wall, "% of one core");
}

// The shared-memory grab with its buffer kept from the previous grab, and
// with the buffer given back after each grab (a fresh segment, attached and
// faulted in again), on a private display of `screen`; the cost of holding
// no grab buffer between ticks.
void bench_grab_segment(QSize screen)
{
    const PrivateDisplay display(screen);
    if (!display.ok()) {
        std::fprintf(stderr, "no private display for the grab figures\n");
        return;
    }
    const QByteArray previous = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.name().toLatin1());
    const QString name = QStringLiteral("grab_%1x%2").arg(screen.width()).arg(screen.height());
    ScreenGrabber grabber;
    ScreenFrame frame;
    const auto grab_ms = [&] {
        QElapsedTimer timer;
        timer.start();
        const bool ok = grabber.grab(0, 0, screen.width(), screen.height(), frame);
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        return ok ? ms : -1.0;
    };
    if (grab_ms() < 0) {
        std::fprintf(stderr, "no shared-memory grab on the private display\n");
        qputenv("DISPLAY", previous);
        return;
    }
    std::vector<double> kept;
    std::vector<double> fresh;
    for (int i = 0; i < rounds; ++i) {
        kept.push_back(grab_ms());
        grabber.release();
        fresh.push_back(grab_ms());
    }
    grabber.release();
    qputenv("DISPLAY", previous);
    print(name + QStringLiteral("_buffer_kept"), median(kept), "ms");
    print(name + QStringLiteral("_buffer_given_back"), median(fresh), "ms");
    print(name + QStringLiteral("_giving_back_costs"), median(fresh) - median(kept), "ms");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the generated desktop, a display for the monitor
    bench_downscale({3840, 2160});
    bench_downscale({2560, 1600});
    bench_encode_only();
    bench_grab_segment({1920, 1080});
    bench_grab_segment({3840, 2160});
    bench_activity_monitor();
    return 0;
}

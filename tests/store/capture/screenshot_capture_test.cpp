#include "child_display.h"
#include "core/clock.h"
#include "jpeg_inspect.h"
#include "platform/screen_grab.h"
#include "store/capture/capture_worker.h"
#include "store/capture/jpeg_encoder.h"
#include "store/capture/lanczos_resize.h"
#include "store/capture/screenshot_capture.h"
#include "tests/support/manual_clock.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <QColor>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Sizes {
    QSize source;
    QSize expected;
};

void PrintTo(const Sizes& s, std::ostream* os)
{
    *os << s.source.width() << "x" << s.source.height();
}

QImage decode(const QByteArray& jpeg)
{
    return QImage::fromData(jpeg, "JPEG");
}

// Checks what every screenshot must be: baseline, three colour channels, the
// expected size, and a file that decodes without alpha.
void expect_baseline_rgb_jpeg(const QByteArray& jpeg, QSize size)
{
    const JpegFacts facts = inspect_jpeg(jpeg);
    EXPECT_EQ(facts.frame_markers, QList<int>{0xC0}) << "one baseline (SOF0) frame";
    EXPECT_EQ(facts.components, 3);
    EXPECT_EQ(QSize(facts.width, facts.height), size);
    const QImage image = decode(jpeg);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), size);
    EXPECT_FALSE(image.hasAlphaChannel());
}

} // namespace

class FitWithin : public ::testing::TestWithParam<Sizes> {};

TEST_P(FitWithin, KeepsAspectAndNeverEnlarges)
{
    EXPECT_EQ(LanczosResize::fit_within(GetParam().source, QSize(1920, 1080)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitWithin,
    ::testing::Values(Sizes{{1920, 1080}, {1920, 1080}}, Sizes{{3840, 2160}, {1920, 1080}},
                      Sizes{{2560, 1440}, {1920, 1080}}, Sizes{{2560, 1600}, {1728, 1080}},
                      Sizes{{1280, 720}, {1280, 720}}, Sizes{{1920, 1200}, {1728, 1080}},
                      Sizes{{1080, 1920}, {608, 1080}}, Sizes{{5120, 1440}, {1920, 540}},
                      Sizes{{2000, 1080}, {1920, 1037}}, Sizes{{1921, 1}, {1920, 1}}));

// Left half red, right half blue: a swapped channel order in any step of the
// pipeline turns one into the other.
class ColourOrder : public ::testing::TestWithParam<QSize> {};

TEST_P(ColourOrder, RedStaysRedAndBlueStaysBlue)
{
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        QImage image(GetParam(), format);
        QPainter painter(&image);
        painter.fillRect(0, 0, image.width() / 2, image.height(), Qt::red);
        painter.fillRect(image.width() / 2, 0, image.width() - image.width() / 2, image.height(),
                         Qt::blue);
        painter.end();

        const QImage out = decode(ScreenshotCapture::encode_image(image, 90, {1920, 1080}));
        ASSERT_FALSE(out.isNull());
        const QColor left = out.pixelColor(out.width() / 4, out.height() / 2);
        const QColor right = out.pixelColor(out.width() * 3 / 4, out.height() / 2);
        EXPECT_GT(left.red(), 220) << format;
        EXPECT_LT(left.blue(), 40) << format;
        EXPECT_GT(right.blue(), 220) << format;
        EXPECT_LT(right.red(), 40) << format;
        EXPECT_LT(left.green() + right.green(), 60) << format;
    }
}

INSTANTIATE_TEST_SUITE_P(DirectAndResized, ColourOrder,
                         ::testing::Values(QSize(1000, 500), QSize(4000, 2000), QSize(4003, 2001)));

TEST(EncodeImage, FineDetailIsFilteredNotSampled)
{
    // A one-pixel checkerboard halved: a filter averages it to mid grey, while
    // point sampling would keep pure black or pure white.
    QImage board(3840, 2160, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(board.scanLine(y));
        for (int x = 0; x < board.width(); ++x) {
            line[x] = ((x + y) & 1) ? 0xffffffffu : 0xff000000u;
        }
    }
    const QImage out = decode(ScreenshotCapture::encode_image(board, 90, {1920, 1080}));
    ASSERT_EQ(out.size(), QSize(1920, 1080));
    double sum = 0;
    double worst = 0;
    int n = 0;
    for (int y = 200; y < 880; y += 7) {
        for (int x = 200; x < 1720; x += 7) {
            const int grey = qGray(out.pixel(x, y));
            sum += grey;
            worst = std::max(worst, std::abs(grey - 128.0));
            ++n;
        }
    }
    EXPECT_NEAR(sum / n, 128, 12);
    EXPECT_LT(worst, 40);
}

TEST(EncodeImage, RingingAtHardEdgesStaysInRange)
{
    // Lanczos overshoots beside a hard edge; a sample past 255 that wrapped
    // around would show as a dark seam on the white side.
    QImage edges(3840, 2160, QImage::Format_RGB32);
    for (int y = 0; y < edges.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(edges.scanLine(y));
        for (int x = 0; x < edges.width(); ++x) {
            line[x] = (x / 64) % 2 ? 0xffffffffu : 0xff000000u;
        }
    }
    const QImage out = decode(ScreenshotCapture::encode_image(edges, 100, {1920, 1080}));
    ASSERT_EQ(out.size(), QSize(1920, 1080));
    for (int x = 0; x < out.width(); ++x) {
        const int grey = qGray(out.pixel(x, 540));
        const int in_stripe = x % 32;
        if (in_stripe >= 4 && in_stripe < 28) { // away from the edges' own blur
            const bool white = (x / 32) % 2;
            if (white) {
                ASSERT_GT(grey, 200) << "column " << x;
            } else {
                ASSERT_LT(grey, 55) << "column " << x;
            }
        }
    }
}

TEST(EncodeImage, EachCallUsesItsOwnSizes)
{
    // Resize set-ups are reused between calls of the same sizes only.
    const QList<Sizes> sequence{{{3840, 2160}, {1920, 1080}},
                                {{2560, 1600}, {1728, 1080}},
                                {{3840, 2160}, {1920, 1080}},
                                {{1920, 1200}, {1728, 1080}}};
    for (const Sizes& sizes : sequence) {
        QImage image(sizes.source, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        const QImage out = decode(ScreenshotCapture::encode_image(image, 90, {1920, 1080}));
        EXPECT_EQ(out.size(), sizes.expected);
        const QColor c = out.pixelColor(out.width() / 2, out.height() / 2);
        EXPECT_NEAR(c.green(), 200, 6);
        EXPECT_NEAR(c.red(), 10, 6);
    }
}

TEST(EncodeImage, QualityChangesTheSize)
{
    QImage noise(640, 480, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    const QByteArray low = ScreenshotCapture::encode_image(noise, 30, {1920, 1080});
    const QByteArray high = ScreenshotCapture::encode_image(noise, 95, {1920, 1080});
    EXPECT_LT(low.size(), high.size());
}

// A desktop-like image whose every row and column differs: rows handed on
// in the wrong order, or a stale row of an earlier call, change the file.
QImage busy_image(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            const quint32 noise = (seed >> 16) & 0x1f;
            line[x] = qRgb((x * 255 / image.width() + noise) & 0xff,
                           (y * 255 / image.height() + noise) & 0xff, ((x ^ y) + noise) & 0xff);
        }
    }
    return image;
}

// The shot is encoded from the resize's kept buffer; it must be the file the
// resized image itself encodes to, for any size and after other sizes.
TEST(EncodeImage, EqualsTheResizedImageEncoded)
{
    const QList<QSize> sources{{3840, 2160}, {4003, 2001}, {2561, 1601}, {5120, 1440},
                               {1080, 1921}, {1921, 1},    {3840, 2160}};
    quint32 seed = 7;
    for (const QSize source : sources) {
        const QImage image = busy_image(source, ++seed);
        const QSize target = LanczosResize::fit_within(source, {1920, 1080});
        const QByteArray two_step = JpegEncoder::encode(LanczosResize::resize(image, target), 75);
        EXPECT_EQ(ScreenshotCapture::encode_image(image, 75, {1920, 1080}), two_step)
            << source.width() << "x" << source.height();
    }
}

TEST(EncodeImage, RowByRowEqualsTheWholeImage)
{
    for (const QSize size : {QSize(1920, 1080), QSize(17, 3), QSize(1, 1)}) {
        const QImage image = busy_image(size, 3);
        JpegEncoder encoder(size, 80);
        for (int y = 0; y < size.height(); ++y) {
            encoder.write_row(reinterpret_cast<const QRgb*>(image.constScanLine(y)));
        }
        EXPECT_EQ(encoder.finish(), JpegEncoder::encode(image, 80)) << size.width();
        // Not resized: the image goes to the encoder as it is.
        EXPECT_EQ(ScreenshotCapture::encode_image(image, 80, {1920, 1080}),
                  JpegEncoder::encode(image, 80));
    }
}

TEST(EncodeImage, EncoderRefusesMissingExtraOrLateRows)
{
    const QImage image = busy_image({8, 4}, 1);
    const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    EXPECT_THROW(JpegEncoder(QSize(0, 4), 75), std::runtime_error);
    {
        JpegEncoder missing({8, 4}, 75);
        missing.write_row(row(0));
        EXPECT_THROW(missing.finish(), std::runtime_error);
    }
    {
        JpegEncoder extra({8, 4}, 75);
        for (int y = 0; y < 4; ++y) {
            extra.write_row(row(y));
        }
        EXPECT_THROW(extra.write_row(row(0)), std::runtime_error);
    }
    {
        JpegEncoder done({8, 4}, 75);
        for (int y = 0; y < 4; ++y) {
            done.write_row(row(y));
        }
        EXPECT_FALSE(done.finish().isEmpty());
        EXPECT_THROW(done.write_row(row(0)), std::runtime_error);
        EXPECT_THROW(done.finish(), std::runtime_error);
    }
}

TEST(ResizeRows, SinkFailureReachesTheCallerAndTheNextResizeWorks)
{
    const QImage image = busy_image({800, 600}, 5);
    const QSize target(400, 300);
    int rows = 0;
    EXPECT_THROW(LanczosResize::resize_rows(image, target,
                                            [&](const QRgb*) {
                                                if (++rows == 5) {
                                                    throw std::logic_error("sink full");
                                                }
                                            }),
                 std::logic_error);
    EXPECT_EQ(rows, 5);

    // A sink that resizes again would overwrite the rows it is being handed.
    EXPECT_THROW(LanczosResize::resize_rows(
                     image, target,
                     [&](const QRgb*) { LanczosResize::resize_rows(image, target, [](auto) {}); }),
                 std::runtime_error);

    const QImage whole = LanczosResize::resize(image, target);
    int y = 0;
    LanczosResize::resize_rows(image, target, [&](const QRgb* row) {
        ASSERT_LT(y, target.height());
        EXPECT_EQ(std::memcmp(row, whole.constScanLine(y), target.width() * 4), 0) << "row " << y;
        ++y;
    });
    EXPECT_EQ(y, target.height());
}

TEST(EncodeImage, EmptyImageIsAnError)
{
    EXPECT_THROW(ScreenshotCapture::encode_image(QImage(), 75, {1920, 1080}), std::runtime_error);
}

namespace {

class RedWindow final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::red);
    }
};

bool is_red(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

struct HelperRun {
    int exit_code = -1;
    QByteArray jpeg;
    QString log;
};

// Runs one capture in a separate process on `display` (or on a platform
// without screens) and collects its file and its log.
HelperRun run_grab_helper(const QString& display, const QString& platform = QStringLiteral("xcb"))
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("shot.jpg"));
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    helper.setProcessEnvironment(env);
    helper.start(QStringLiteral(CAPTURE_GRAB_HELPER), {out, QStringLiteral("75")});
    HelperRun run;
    if (!helper.waitForFinished(60000)) {
        helper.kill();
        helper.waitForFinished();
        return run;
    }
    run.exit_code = helper.exitCode();
    run.log = QString::fromUtf8(helper.readAllStandardError());
    QFile file(out);
    if (file.open(QIODevice::ReadOnly)) {
        run.jpeg = file.readAll();
    }
    return run;
}

// Shows `window` undecorated, outside the window manager's control, at `area`.
bool show_at(RedWindow& window, QRect area)
{
    window.setFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window.setGeometry(area);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

TEST(Capture, GrabsTheScreenAtItsOwnSize)
{
    RedWindow window;
    ASSERT_TRUE(show_at(window, {0, 0, 400, 400}));

    const ScreenshotCapture capture;
    std::optional<QByteArray> jpeg;
    // The window reaches the screen a moment after it is exposed.
    for (int attempt = 0; attempt < 50; ++attempt) {
        jpeg = capture.capture(75);
        ASSERT_TRUE(jpeg.has_value());
        if (is_red(decode(*jpeg).pixelColor(200, 200))) {
            break;
        }
        QTest::qWait(100);
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080))
        << "the headless runner provides a 1920x1080 display";
    expect_baseline_rgb_jpeg(*jpeg, {1920, 1080});
    EXPECT_TRUE(is_red(decode(*jpeg).pixelColor(200, 200)));
}

// The shared-memory grab reads exactly the pixels Qt's own grab reads, also
// when its buffer is reused.
TEST(Capture, SharedMemoryGrabEqualsTheServersPixels)
{
    RedWindow window;
    ASSERT_TRUE(show_at(window, {100, 50, 300, 200}));
    ScreenGrabber& grabber = ScreenGrabber::for_this_thread();
    ScreenFrame frame;
    for (int attempt = 0; attempt < 50; ++attempt) {
        ASSERT_TRUE(grabber.grab(0, 0, 1920, 1080, frame)) << "Xvfb offers MIT-SHM";
        if (is_red(QColor::fromRgb(frame.pixels[150 * 1920 + 250]))) {
            break;
        }
        QTest::qWait(100);
    }
    const QImage qt = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(QSize(frame.width, frame.height), qt.size());
        ASSERT_EQ(frame.bytes_per_line, 1920 * 4);
        const QImage shm(reinterpret_cast<const uchar*>(frame.pixels), frame.width, frame.height,
                         frame.bytes_per_line, QImage::Format_RGB32);
        EXPECT_TRUE(is_red(shm.pixelColor(250, 150)));
        EXPECT_EQ(shm, qt) << "round " << round;
        ASSERT_TRUE(grabber.grab(0, 0, 1920, 1080, frame));
    }
    // A part of the screen starts where it was asked to.
    ASSERT_TRUE(grabber.grab(100, 50, 300, 200, frame));
    EXPECT_EQ(QSize(frame.width, frame.height), QSize(300, 200));
    EXPECT_TRUE(is_red(QColor::fromRgb(frame.pixels[0])));
    EXPECT_TRUE(is_red(QColor::fromRgb(frame.pixels[299 + 199 * 300])));
}

namespace {

// Bytes of System V shared memory this process has attached (/proc/self/maps).
qint64 attached_shared_segments()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return -1;
    }
    qint64 bytes = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (!line.contains("/SYSV")) {
            continue;
        }
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        bytes += range.value(1).toLongLong(nullptr, 16) - range.value(0).toLongLong(nullptr, 16);
    }
    return bytes;
}

} // namespace

// Ticks are minutes apart: between them the process holds no grab buffer
// (33 MB at 4K), and the next capture still works.
TEST(Capture, HoldsNoGrabBufferBetweenCaptures)
{
    ASSERT_GE(attached_shared_segments(), 0) << "needs /proc/self/maps";
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const qint64 grab_bytes = qint64{screen.width()} * screen.height() * 4;
    const ScreenshotCapture capture;
    for (int tick = 0; tick < 2; ++tick) {
        const std::optional<QByteArray> jpeg = capture.capture(75);
        ASSERT_TRUE(jpeg.has_value());
        expect_baseline_rgb_jpeg(*jpeg, screen);
        EXPECT_LT(attached_shared_segments(), grab_bytes) << "after capture " << tick;
    }
}

// The capture thread grabs the screen itself and gives its buffer back
// before it answers; without a shared-memory path (an empty area here) Qt's
// grab on the asking thread serves and the capture thread encodes it.
TEST(CaptureWorker, GrabsOnItsThreadAndHoldsNoBufferAfterwards)
{
    ASSERT_GE(attached_shared_segments(), 0) << "needs /proc/self/maps";
    RedWindow window;
    ASSERT_TRUE(show_at(window, {0, 0, 400, 400}));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const qint64 grab_bytes = qint64{screen.width()} * screen.height() * 4;
    CaptureWorker worker;
    for (const QRect area : {ScreenshotCapture::screen_area(), QRect()}) {
        SCOPED_TRACE(area.isEmpty() ? "Qt's grab" : "shared-memory grab");
        std::optional<std::optional<QByteArray>> answer;
        // The window reaches the screen a moment after it is exposed.
        for (int attempt = 0; attempt < 50; ++attempt) {
            answer.reset();
            ASSERT_TRUE(worker.start({{}, area, 75, ScreenshotCapture::default_max_size, false},
                                     [&answer](std::optional<QByteArray> jpeg) { answer = jpeg; }));
            EXPECT_FALSE(worker.start({}, [](std::optional<QByteArray>) {}))
                << "one capture at a time";
            ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
            ASSERT_TRUE(answer->has_value());
            if (is_red(decode(**answer).pixelColor(200, 200))) {
                break;
            }
            QTest::qWait(100);
        }
        expect_baseline_rgb_jpeg(**answer, screen);
        EXPECT_TRUE(is_red(decode(**answer).pixelColor(200, 200)));
        EXPECT_LT(attached_shared_segments(), grab_bytes);
    }
    EXPECT_TRUE(worker.stop(QDeadlineTimer(30000)));
    EXPECT_FALSE(worker.start({}, [](std::optional<QByteArray>) {})) << "stopped";
}

class CaptureOnDisplay : public ::testing::TestWithParam<Sizes> {};

TEST_P(CaptureOnDisplay, ShrinksToFitAndNeverEnlarges)
{
    const ChildDisplay display(GetParam().source);
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb did not start";
    const HelperRun run = run_grab_helper(display.display());
    ASSERT_EQ(run.exit_code, 0) << run.log.toStdString();
    expect_baseline_rgb_jpeg(run.jpeg, GetParam().expected);
    EXPECT_TRUE(
        run.log.contains(QStringLiteral("Screenshot captured: %1 bytes").arg(run.jpeg.size())))
        << run.log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptureOnDisplay,
                         ::testing::Values(Sizes{{3840, 2160}, {1920, 1080}},
                                           Sizes{{2560, 1600}, {1728, 1080}},
                                           Sizes{{1280, 720}, {1280, 720}}));

TEST(Capture, NoScreenImageGivesNothingAndLogsTheError)
{
    // The offscreen platform has a screen whose grab is always empty.
    const HelperRun run = run_grab_helper(QString(), QStringLiteral("offscreen"));
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.jpeg.isEmpty());
    EXPECT_TRUE(run.log.contains(QStringLiteral("Screenshot capture error: ")))
        << run.log.toStdString();
    EXPECT_FALSE(run.log.contains(QStringLiteral("Screenshot captured")));
}

struct MetadataCase {
    WindowDescription probe;
    const char* active_window;
    const char* active_application;
};

class Metadata : public ::testing::TestWithParam<MetadataCase> {};

TEST_P(Metadata, HasTheFirstFourMembers)
{
    agent_clock::ManualClock clock(
        QDateTime(QDate(2026, 3, 1), QTime(9, 30, 0, 250), Qt::LocalTime));
    const WindowDescription probe = GetParam().probe;
    const ScreenshotCapture capture([probe] { return probe; });
    const QJsonObject meta = capture.get_metadata();
    EXPECT_EQ(meta.keys(),
              (QStringList{QStringLiteral("active_application"), QStringLiteral("active_window"),
                           QStringLiteral("resolution"), QStringLiteral("timestamp")}));
    EXPECT_EQ(meta.value(QStringLiteral("resolution")).toString(), QStringLiteral("1920x1080"));
    EXPECT_EQ(meta.value(QStringLiteral("active_window")).toString(),
              QString::fromUtf8(GetParam().active_window));
    EXPECT_EQ(meta.value(QStringLiteral("active_application")).toString(),
              QString::fromUtf8(GetParam().active_application));
    EXPECT_EQ(meta.value(QStringLiteral("timestamp")).toString(),
              QStringLiteral("2026-03-01T09:30:00.250000"));
}

INSTANTIATE_TEST_SUITE_P(
    Probes, Metadata,
    ::testing::Values(MetadataCase{{"Notes — café.txt", "gedit"}, "Notes — café.txt", "gedit"},
                      MetadataCase{{"", "xterm"}, "", "xterm"},
                      MetadataCase{{"Unknown", "Unknown"}, "Unknown", "Unknown"},
                      MetadataCase{{"Task Manager", "System"}, "Task Manager", "Unknown"},
                      MetadataCase{{"Error", "Error"}, "Unknown", "Unknown"}));

TEST(IsoTimestamp, FractionOnlyWhenNotZero)
{
    const QDate day(2026, 12, 20);
    EXPECT_EQ(ScreenshotCapture::iso_timestamp(QDateTime(day, QTime(21, 5, 7))),
              QStringLiteral("2026-12-20T21:05:07"));
    EXPECT_EQ(ScreenshotCapture::iso_timestamp(QDateTime(day, QTime(21, 5, 7, 1))),
              QStringLiteral("2026-12-20T21:05:07.001000"));
    EXPECT_EQ(ScreenshotCapture::iso_timestamp(QDateTime(day, QTime(0, 0, 0, 999))),
              QStringLiteral("2026-12-20T00:00:00.999000"));
}

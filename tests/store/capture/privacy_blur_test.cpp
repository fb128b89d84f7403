// The blurred screenshot: text of ordinary size cannot be read from it, by
// OCR, while the screen's layout still shows. Captured through the real
// pipeline from this test's own display.
#include "store/capture/privacy_blur.h"
#include "store/capture/screenshot_capture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Words OCR reads without a dictionary's help, each shown at both sizes.
const QStringList words{
    QStringLiteral("invoice"), QStringLiteral("password"), QStringLiteral("salary"),
    QStringLiteral("meeting"), QStringLiteral("customer"), QStringLiteral("contract"),
    QStringLiteral("holiday"), QStringLiteral("payment"),
};

// A screen-filling window of lines of 12 and 14 px text over a white page,
// with a dark side panel, so that the layout has something to show. The
// panel's edge runs through the middle of a 64-px block: what the blur
// spreads across it stays in that block, as it does for the text lines.
class TextPage final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(), size()), Qt::white);
        painter.fillRect(QRect(0, 0, 288, height()), QColor(40, 60, 90));
        painter.setPen(Qt::black);
        int y = 80;
        for (const int pixels : {12, 14}) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(pixels);
            painter.setFont(font);
            for (int line = 0; line < 4; ++line) {
                painter.drawText(320, y, words.mid(line * 2, 2).join(QLatin1Char(' ')));
                y += pixels * 3;
            }
            y += 120;
        }
    }
};

// What tesseract reads in `image`, lower-cased.
QString read_text(const QImage& image, const QString& file)
{
    EXPECT_TRUE(image.save(file, "PNG"));
    QProcess ocr;
    ocr.start(QStringLiteral("tesseract"), {file, QStringLiteral("stdout")});
    EXPECT_TRUE(ocr.waitForFinished(60000));
    return QString::fromUtf8(ocr.readAllStandardOutput()).toLower();
}

// Mean grey of each 64-px block.
std::vector<double> block_means(const QImage& image)
{
    std::vector<double> means;
    for (int by = 0; by + 64 <= image.height(); by += 64) {
        for (int bx = 0; bx + 64 <= image.width(); bx += 64) {
            double sum = 0;
            for (int y = by; y < by + 64; ++y) {
                for (int x = bx; x < bx + 64; ++x) {
                    sum += qGray(image.pixel(x, y));
                }
            }
            means.push_back(sum / (64 * 64));
        }
    }
    return means;
}

TEST(PrivacyBlur, TextCannotBeReadButTheLayoutShows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty()) {
        GTEST_SKIP() << "reading the capture needs tesseract (Debian's tesseract-ocr)";
    }
    TextPage page;
    page.setGeometry(QGuiApplication::primaryScreen()->geometry());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(200); // the server has drawn the page before the grab

    const ScreenshotCapture capture;
    const auto plain_jpeg = capture.capture(75, ScreenshotCapture::default_max_size, false);
    const auto blurred_jpeg = capture.capture(75, ScreenshotCapture::default_max_size, true);
    ASSERT_TRUE(plain_jpeg && blurred_jpeg);
    const QImage plain = QImage::fromData(*plain_jpeg, "JPEG");
    const QImage blurred = QImage::fromData(*blurred_jpeg, "JPEG");
    ASSERT_EQ(plain.size(), blurred.size());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain_text = read_text(plain, dir.filePath(QStringLiteral("plain.png")));
    const QString blurred_text = read_text(blurred, dir.filePath(QStringLiteral("blurred.png")));
    for (const QString& word : words) {
        EXPECT_TRUE(plain_text.contains(word))
            << word.toStdString() << " in " << plain_text.toStdString();
        EXPECT_FALSE(blurred_text.contains(word))
            << word.toStdString() << " in " << blurred_text.toStdString();
    }

    // Not a flat image: every block keeps its brightness.
    const std::vector<double> plain_means = block_means(plain);
    const std::vector<double> blurred_means = block_means(blurred);
    ASSERT_EQ(plain_means.size(), blurred_means.size());
    for (std::size_t i = 0; i < plain_means.size(); ++i) {
        EXPECT_LE(std::abs(blurred_means[i] - plain_means[i]), 0.10 * plain_means[i])
            << "block " << i << ": " << plain_means[i] << " vs " << blurred_means[i];
    }
}

// Any screen size comes out at the target size, colours kept.
TEST(PrivacyBlur, KeepsTheTargetSizeAndTheColours)
{
    for (const QSize source : {QSize(3840, 2160), QSize(1920, 1080), QSize(7, 3)}) {
        QImage image(source, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 90));
        const QSize target(std::min(source.width(), 1920), std::min(source.height(), 1080));
        const QImage out = PrivacyBlur::blurred(image, target);
        ASSERT_EQ(out.size(), target);
        for (const QPoint p : {QPoint(0, 0), QPoint(target.width() - 1, target.height() - 1)}) {
            EXPECT_EQ(out.pixel(p), qRgb(200, 30, 90));
        }
    }
}

} // namespace

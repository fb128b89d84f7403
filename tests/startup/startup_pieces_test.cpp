#include "startup/app_entry.h"
#include "startup/resource_folder.h"
#include "startup/sign_in_messages.h"
#include "startup/splash_image.h"
#include "ui/desktop/desktop_services.h"

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <thread>
#include <vector>

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// The number of malloc arenas glibc has made so far.
int malloc_arenas()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const QByteArray info(text, int(size));
    std::free(text);
    return int(info.count("<heap nr="));
}
#endif

TEST(MemoryFootprint, ThreadsShareOneMallocArena)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "counting malloc arenas needs glibc's allocator, which this build's "
                    "sanitizer replaces";
#else
    if (!qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX")) {
        GTEST_SKIP() << "this check needs MALLOC_ARENA_MAX unset; this environment sets it";
    }
    desktop().reduce_memory_footprint();
    const int before = malloc_arenas();
    // Live at the same time, so none can take over the arena of a finished
    // thread: without the limit each would get one of its own.
    constexpr int threads = 16;
    std::barrier all_allocated(threads);
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i) {
        running.emplace_back([&] {
            std::vector<char> block(4096, 'x');
            all_allocated.arrive_and_wait();
        });
    }
    for (std::thread& thread : running) {
        thread.join();
    }
    EXPECT_EQ(malloc_arenas(), before);
#endif
}

TEST(SplashImage, CanvasCardAndLogoArePaintedAsDesigned)
{
    const QImage splash = draw_splash_image();
    ASSERT_EQ(splash.size(), QSize(540, 360));
    EXPECT_EQ(splash.format(), QImage::Format_ARGB32_Premultiplied);

    const struct {
        const char* what;
        QPoint at;
        QRgb colour;
    } exact[] = {
        {"transparent corner", {0, 0}, qRgba(0, 0, 0, 0)},
        {"transparent far corner", {539, 359}, qRgba(0, 0, 0, 0)},
        {"card", {60, 60}, qRgb(0x0F, 0x17, 0x2A)},
        {"card below the texts", {480, 300}, qRgb(0x0F, 0x17, 0x2A)},
        {"logo disc", {231, 110}, qRgb(0x1E, 0x29, 0x3B)},
        {"play mark", {271, 110}, qRgb(0x34, 0xD3, 0x99)},
        {"arc at 3 o'clock", {304, 110}, qRgb(0x34, 0xD3, 0x99)},
        {"arc at 12 o'clock", {270, 76}, qRgb(0x34, 0xD3, 0x99)},
        {"gap of the arc at 9 o'clock", {236, 110}, qRgb(0x1E, 0x29, 0x3B)},
    };
    for (const auto& p : exact) {
        EXPECT_EQ(splash.pixel(p.at), p.colour) << p.what;
    }

    // The shadow's layers add up: translucent, darker next to the card.
    const int outer = qAlpha(splash.pixel(17, 180));
    const int inner = qAlpha(splash.pixel(28, 180));
    EXPECT_GT(outer, 0);
    EXPECT_GT(inner, outer);
    EXPECT_LT(inner, 255);

    // The bar is half full: the gradient's blue start on the left, the track alone on the right.
    const QColor bar_start = splash.pixelColor(137, 291);
    EXPECT_GT(bar_start.blue(), bar_start.green());
    const QColor track = splash.pixelColor(400, 291);
    const QColor card(0x0F, 0x17, 0x2A);
    EXPECT_NE(track, card);
    EXPECT_LT(qAbs(track.red() - card.red()), 20);
}

TEST(SplashImage, DrawnAtTheScreensPixelDensity)
{
    const QImage splash = draw_splash_image(2.0);
    EXPECT_EQ(splash.size(), QSize(1080, 720));
    EXPECT_EQ(splash.devicePixelRatio(), 2.0);
    EXPECT_EQ(splash.pixel(120, 120), qRgb(0x0F, 0x17, 0x2A)); // the card at (60, 60) units
    EXPECT_EQ(splash.pixel(542, 220), qRgb(0x34, 0xD3, 0x99)); // the play mark at (271, 110)
}

TEST(SplashImage, TextsArePaintedInTheirColours)
{
    const QImage splash = draw_splash_image();
    auto has_colour_near = [&](QRect area, QColor colour) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = splash.pixelColor(x, y);
                if (qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12 &&
                    qAbs(c.blue() - colour.blue()) < 12) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(has_colour_near(QRect(30, 185, 480, 50), QColor(0xF8, 0xFA, 0xFC)));
    EXPECT_TRUE(has_colour_near(QRect(30, 235, 480, 30), QColor(0x81, 0x8C, 0xF8)));
}

TEST(ResourceFolder, InstalledTreeWinsOverTheBuiltInFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString built_in = root.filePath(QStringLiteral("src/resources"));
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(resolve_resource_folder(bin, built_in), QDir::cleanPath(built_in));

    // An icon beside the executable (the unpacked Windows zip) wins over the built-in folder.
    QFile beside(QDir(bin).filePath(QStringLiteral("icon.png")));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(resolve_resource_folder(bin, built_in), QDir::cleanPath(bin));

    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("share/time-tracking-agent"))));
    EXPECT_EQ(resolve_resource_folder(bin, built_in),
              QDir::cleanPath(root.filePath(QStringLiteral("share/time-tracking-agent"))));
}

TEST(ResourceFolder, IconOfTheBuildIsFound)
{
    const QString icon = icon_path();
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_EQ(QFileInfo(icon).fileName(), QStringLiteral("icon.png"));
    const QImage image(icon);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // round mark on a transparent square
    EXPECT_EQ(icon_path(), icon);
}

TEST(ApplicationFont, IsTwelvePointSansSerifAntialiased)
{
    const QFont font = application_font();
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_TRUE(font.styleStrategy() & QFont::PreferAntialias);
    EXPECT_TRUE(font.styleStrategy() & QFont::PreferQuality);
    EXPECT_FALSE(QFontInfo(font).family().isEmpty());
}

} // namespace

// A detail shown to the user is one line of at most 200 characters, whatever
// the caller hands in; the causes with messages of their own ignore it.
TEST(SignInMessages, DetailIsShownAsOneShortLine)
{
    const QString prefix = QStringLiteral("\u274C Error: ");
    const struct {
        const char* name;
        QString detail;
        QString shown;
    } cases[] = {
        {"short", QStringLiteral("Invalid JSON answer"),
         prefix + QStringLiteral("Invalid JSON answer")},
        {"line breaks and controls", QStringLiteral("one\r\ntwo\tthree\x1b[0m\x7f"),
         prefix + QStringLiteral("one two three[0m")},
        {"long", QString(5000, QLatin1Char('q')),
         prefix + QString(200, QLatin1Char('q')) + QChar(0x2026)},
        {"long after a break", QStringLiteral("\n") + QString(300, QLatin1Char('q')),
         prefix + QString(200, QLatin1Char('q')) + QChar(0x2026)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign_in_failure_message(SignInFailure::Other, QStringLiteral("odoo"), c.detail),
                  c.shown)
            << c.name;
    }
    EXPECT_EQ(sign_in_failure_message(SignInFailure::OutdatedTls, QStringLiteral("odoo"),
                                      QStringLiteral("tlsv1 alert protocol version")),
              QStringLiteral("\u274C The server offers only an outdated TLS version."));
    EXPECT_EQ(sign_in_failure_message(SignInFailure::ProxyRefused, QStringLiteral("odoo"),
                                      QStringLiteral("The proxy asked for a user name and "
                                                     "password (HTTP 407)")),
              QStringLiteral("\u274C The proxy refused the connection: it asks for a user name "
                             "and password."));
}

// On a 150 % screen the agent draws at 150 %, where Qt's own default rounds
// to 200 % (the child shows both on the same display).
TEST(ScreenScaling, FractionalFactorsPassThrough)
{
    const auto ratio_of = [](const QStringList& arguments) {
        QProcess child;
        child.start(QStringLiteral(SCREEN_SCALE_CHILD), arguments);
        EXPECT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        return child.readAllStandardOutput().trimmed().toDouble();
    };
    EXPECT_DOUBLE_EQ(ratio_of({}), 2.0) << "the display should announce 150 %, rounded by Qt";
    EXPECT_DOUBLE_EQ(ratio_of({QStringLiteral("--agent")}), 1.5);
}

// The screenshot tick under the server's screenshot policy: windows that are
// never photographed (no grab at all, a record without an image instead,
// delivered by the sync worker), and a blur that holds after a restart with
// the server away.
#include "presence_support.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/support/fake_desktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

namespace {

class ScreenshotPolicyTickTest : public PresenceFixture {
protected:
    void SetUp() override
    {
        PresenceFixture::SetUp();
        fake_desktop().grab_screen = [this] {
            ++grabs;
            return stripes();
        };
    }

    // One-pixel black and white columns: as sharp as a screen gets.
    static QImage stripes()
    {
        QImage image(1920, 1080, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                line[x] = (x % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            }
        }
        return image;
    }

    // Mean grey step between horizontal neighbours: 255 for the stripes as
    // grabbed, near 0 once blurred.
    static double sharpness(const QImage& image)
    {
        double sum = 0;
        qint64 count = 0;
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 1; x < image.width(); ++x) {
                sum += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
                ++count;
            }
        }
        return sum / double(count);
    }

    QList<QueuedScreenshot> rows() { return window().db().get_recent_screenshots(100); }

    static QJsonObject meta_of(const QueuedScreenshot& row)
    {
        return QJsonDocument::fromJson(row.meta_data.value_or(QString()).toUtf8()).object();
    }

    int grabs = 0;
};

TEST_F(ScreenshotPolicyTickTest, WithheldWindowsAreNeverGrabbed)
{
    struct Case {
        const char* title;
        const char* app;
        bool protected_window;
        const char* withheld; // empty: photographed
    };
    const Case cases[] = {
        {"Editor", "editor", false, ""},
        {"Passwords.kdbx - KeePassXC", "keepassxc", false, "excluded"},
        {"Statement", "BankingApp", false, "excluded"},
        {"New Incognito tab - Google Chrome", "chrome", false, "private"},
        {"Mozilla Firefox Private Browsing", "firefox", false, "private"},
        {"Contract draft", "word", true, "private"},
    };
    auto& window = offline_window();
    window.sync_worker().stop();
    window.sync_worker().wait();
    window._apply_background_config(
        QJsonObject{{QStringLiteral("screenshot_exclude"),
                     QJsonArray{QStringLiteral("keepassxc"), QStringLiteral("banking")}}});
    start_session();
    const auto entry = window.local_entry_id();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const WindowDescription shown{c.title, c.app};
        fake_desktop().active_window = [shown] { return shown; };
        fake_desktop().open_windows = [shown] { return std::vector<WindowDescription>{shown}; };
        fake_desktop().foreground_window_protected = [c] { return c.protected_window; };
        const int grabs_before = grabs;
        const int rows_before = int(rows().size());

        window.capture_screenshot();
        finish_ticks(window);

        const QList<QueuedScreenshot> queued = rows();
        ASSERT_EQ(queued.size(), rows_before + 1) << "every interval has its record";
        const QueuedScreenshot& row = queued.first(); // newest first
        const QJsonObject meta = meta_of(row);
        EXPECT_EQ(row.local_entry_id, entry);
        if (*c.withheld == '\0') {
            EXPECT_EQ(grabs, grabs_before + 1);
            EXPECT_FALSE(row.image_data.isEmpty());
            EXPECT_FALSE(meta.contains(QStringLiteral("withheld")));
            continue;
        }
        EXPECT_EQ(grabs, grabs_before) << "no picture is taken at all";
        EXPECT_TRUE(row.image_data.isEmpty());
        EXPECT_EQ(meta.value(QStringLiteral("withheld")).toString(), QString::fromUtf8(c.withheld));
        const QByteArray text = QJsonDocument(meta).toJson();
        EXPECT_FALSE(text.contains(c.title)) << "no window is named: " << text.constData();
        EXPECT_FALSE(text.contains(c.app)) << text.constData();
    }
    EXPECT_TRUE(window.is_tracking()) << "the entry runs on";
    EXPECT_EQ(window.local_entry_id(), entry);
}

TEST_F(ScreenshotPolicyTickTest, AWithheldRecordReachesTheServerWithoutAnImage)
{
    auto& window = online_window();
    window._apply_background_config(QJsonObject{
        {QStringLiteral("screenshot_exclude"), QJsonArray{QStringLiteral("KeePassXC")}}});
    start_session();
    ASSERT_TRUE(wait_until([&] { return window.entry_id().has_value(); }));
    fake_desktop().active_window = [] {
        return WindowDescription{"Passwords.kdbx - KeePassXC", "keepassxc"};
    };
    window.capture_screenshot();
    finish_ticks(window);
    EXPECT_EQ(grabs, 0);

    ASSERT_TRUE(wait_until([&] { return !server().screenshots().isEmpty(); }, 30000));
    const FakeScreenshot shot = server().screenshots().first();
    EXPECT_EQ(shot.withheld, QStringLiteral("excluded"));
    EXPECT_TRUE(shot.image.isEmpty());
    EXPECT_EQ(shot.entry_id, *window.entry_id());
    EXPECT_FALSE(QJsonDocument(shot.metadata).toJson().contains("KeePassXC"));
    ASSERT_TRUE(wait_until([&] { return rows().first().synced; }));
    EXPECT_TRUE(window.is_tracking());
    EXPECT_TRUE(server().entries().first().end_time.isEmpty()) << "the entry keeps running";
}

TEST_F(ScreenshotPolicyTickTest, BlurHoldsAfterARestartWithTheServerAway)
{
    {
        auto& window = offline_window();
        window._apply_background_config(QJsonObject{{QStringLiteral("screenshot_blur"), true}});
        destroy_window();
    }
    auto& window = offline_window(); // the server is away: no configuration comes
    window.sync_worker().stop();
    window.sync_worker().wait();
    start_session();
    window.capture_screenshot();
    finish_ticks(window);

    const QList<QueuedScreenshot> queued = rows();
    ASSERT_EQ(queued.size(), 1);
    ASSERT_EQ(grabs, 1);
    const QImage image = QImage::fromData(queued.first().image_data, "JPEG");
    ASSERT_EQ(image.size(), QSize(1920, 1080));
    EXPECT_LT(sharpness(image), 10.0) << "the first screenshot is blurred";
    EXPECT_GT(sharpness(stripes()), 200.0);
}

} // namespace

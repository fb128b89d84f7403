// The screenshot tick of the real window on a Wayland session: the picture
// comes from the desktop portal (a stand-in on the test's private session
// bus), goes through the same resize, encoding, queue and upload, and the
// portal's file is removed. A refusing or absent portal takes no picture and
// tells the user once.
#include "desktop_stand_ins.h"
#include "store/database/offline_database.h"
#include "store/sync/sync_worker.h"
#include "tests/ui/presence/presence_support.h"
#include "ui/desktop/desktop_services.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString unavailable =
    QStringLiteral("Screenshots|Screenshots are not available on this desktop");

class WaylandScreenshotTest : public PresenceFixture {
protected:
    void SetUp() override
    {
        PresenceFixture::SetUp();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "needs the headless runner's session bus";
        ASSERT_TRUE(pictures.isValid());
        previous_desktop = install_desktop(wayland.get());
        answer_boxes(true);
    }
    void TearDown() override
    {
        PresenceFixture::TearDown();
        install_desktop(previous_desktop);
    }

    TimeTrackingMainWindow& quiet_online_window()
    {
        auto& window = online_window();
        window.sync_worker().stop();
        window.sync_worker().wait();
        window.api().is_online = true;
        return window;
    }

    QList<QueuedScreenshot> rows() { return window().db().get_recent_screenshots(100); }

    // The services of a Wayland session, installed for the test.
    const std::unique_ptr<DesktopServices> wayland = make_desktop_services(DisplaySession::Wayland);
    DesktopServices* previous_desktop = nullptr;
    DesktopStandIns stand_ins;
    QTemporaryDir pictures; // where the stand-in portal saves its files
    StdoutCapture out;
};

struct RefusalCase {
    const char* name;
    bool portal;   // false: no screenshot portal on the bus
    uint response; // the stand-in's answer when there is one
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class PortalRefusal : public WaylandScreenshotTest,
                      public ::testing::WithParamInterface<RefusalCase> {};

} // namespace

TEST_F(WaylandScreenshotTest, PortalPictureIsEncodedQueuedUploadedAndItsFileRemoved)
{
    StandInPortal* portal = stand_ins.start_portal(pictures.path());
    ASSERT_NE(portal, nullptr);
    portal->image_size = QSize(2560, 1440);
    auto& window = quiet_online_window();
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());

    window.capture_screenshot();

    ASSERT_EQ(portal->requests().size(), 1);
    const QVariantMap options = portal->requests().first();
    EXPECT_EQ(options.value(QStringLiteral("interactive")), QVariant(false));
    EXPECT_FALSE(options.value(QStringLiteral("handle_token")).toString().isEmpty());
    ASSERT_EQ(portal->files().size(), 1);
    EXPECT_FALSE(QFile::exists(portal->files().first())) << "the portal's file is removed";

    const QList<QueuedScreenshot> queued = rows();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued.first().synced);
    const QList<FakeScreenshot> uploaded = server().screenshots();
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded.first().entry_id, *window.entry_id());
    const QImage image =
        QImage::fromData(QByteArray::fromBase64(uploaded.first().image.toLatin1()));
    EXPECT_EQ(image.size(), QSize(1920, 1080)) << "resized like any grab";

    // What the server learns on Wayland: no window facts, and no keyboard and
    // mouse counts at all (not zeros).
    const QJsonObject meta = uploaded.first().metadata;
    EXPECT_EQ(meta.value(QStringLiteral("active_window")).toObject(),
              (QJsonObject{{QStringLiteral("title"), QStringLiteral("Unknown")},
                           {QStringLiteral("app"), QStringLiteral("Unknown")}}));
    EXPECT_EQ(meta.value(QStringLiteral("active_application")), QStringLiteral("Unknown"));
    EXPECT_FALSE(meta.contains(QStringLiteral("activity")));
    EXPECT_FALSE(meta.contains(QStringLiteral("open_windows")));
    EXPECT_TRUE(meta.contains(QStringLiteral("resolution")));
    EXPECT_TRUE(meta.contains(QStringLiteral("captured_at")));
    QTest::qWait(50);
    EXPECT_TRUE(boxes_seen.isEmpty());
    EXPECT_TRUE(
        desktop().live_probes().contains(QStringLiteral("screenshots through the desktop portal")));
}

TEST_P(PortalRefusal, TakesNothingAndTellsTheUserOnce)
{
    const RefusalCase c = GetParam();
    if (c.portal) {
        StandInPortal* portal = stand_ins.start_portal(pictures.path());
        ASSERT_NE(portal, nullptr);
        portal->response = c.response;
    }
    auto& window = quiet_online_window();
    start_session();

    window.capture_screenshot();
    window.capture_screenshot();
    QTest::qWait(100); // the message follows the tick

    EXPECT_EQ(boxes_seen, QStringList{unavailable});
    EXPECT_EQ(out.text().count(QStringLiteral("Screenshots are not available on this desktop\n")),
              1);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(server().requests_to(QStringLiteral("/api/time-tracking/screenshot")).isEmpty());
    EXPECT_TRUE(window.is_tracking()) << "tracking goes on without pictures";
    EXPECT_TRUE(desktop().live_probes().contains(QStringLiteral("screenshots not available")));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PortalRefusal,
    ::testing::Values(RefusalCase{"declined", true, 2}, RefusalCase{"cancelled", true, 1},
                      // The bus may start the real portal, which has no screenshot
                      // backend here, or find none at all: either way absent.
                      RefusalCase{"no_portal", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

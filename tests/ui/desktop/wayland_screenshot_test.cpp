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
#include "ui/desktop/linux/portal_screenshot.h"

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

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
    // One tick, until the portal's answer (or its time-out) has ended it.
    void tick_until_answered()
    {
        window().capture_screenshot();
        wait_answered();
    }
    void wait_answered()
    {
        EXPECT_TRUE(wait_until([&] { return window().screenshots_awaited() == 0; }, 30000))
            << "the portal's answer or its time-out ends every tick";
    }
    // What the stopped sync worker's loop would send next: the tick hands its
    // upload over with the event loop's next turn.
    int send_fresh()
    {
        QCoreApplication::processEvents();
        return window().sync_worker().send_fresh_screenshots();
    }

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

// A file of the user's that a hostile portal names in its answer.
struct PlacedFile {
    QString uri;  // what the portal answers
    QString path; // the real file, which must stay as it was
};

QByteArray png_bytes(QSize size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes `bytes` to `path`, last modified `age_s` seconds ago (negative: in
// the future, so that only the other checks can refuse it).
void place(const QString& path, const QByteArray& bytes, long age_s)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const timespec when{std::time(nullptr) - age_s, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QString uri_of(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

constexpr long future = -3600;

struct HostileFileCase {
    const char* name;
    std::function<PlacedFile(const QDir& home)> place;
    bool needs_root = false;
};

void PrintTo(const HostileFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostilePortalFile : public WaylandScreenshotTest,
                          public ::testing::WithParamInterface<HostileFileCase> {};

} // namespace

TEST_P(HostilePortalFile, IsRefusedAndLeftAlone)
{
    const HostileFileCase c = GetParam();
    if (c.needs_root && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another user";
    }
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const PlacedFile placed = c.place(QDir(home.path()));
    ASSERT_FALSE(HasFatalFailure());
    QFile original(placed.path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    StandInPortal* portal = stand_ins.start_portal(pictures.path());
    ASSERT_NE(portal, nullptr);
    portal->answer_with(placed.uri);
    auto& window = quiet_online_window();
    start_session();

    tick_until_answered();
    QTest::qWait(100); // the message follows the tick

    ASSERT_EQ(portal->requests().size(), 1);
    EXPECT_EQ(boxes_seen, QStringList{unavailable});
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(server().requests_to(QStringLiteral("/api/time-tracking/screenshot")).isEmpty());
    EXPECT_TRUE(window.is_tracking());
    ASSERT_TRUE(QFile::exists(placed.path)) << "the user's file is not removed";
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HostilePortalFile,
    ::testing::Values(
        HostileFileCase{"text_file",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("notes.txt"));
                            place(path, "plans for tomorrow\n", future);
                            return PlacedFile{uri_of(path), path};
                        }},
        HostileFileCase{"photo_from_before_the_request",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("holiday.png"));
                            place(path, png_bytes(), 86400);
                            return PlacedFile{uri_of(path), path};
                        }},
        HostileFileCase{
            "photo_behind_a_linked_folder",
            [](const QDir& home) {
                home.mkdir(QStringLiteral("Photos"));
                const QString path = home.filePath(QStringLiteral("Photos/cat.png"));
                place(path, png_bytes(), future);
                QFile::link(home.filePath(QStringLiteral("Photos")),
                            home.filePath(QStringLiteral("Pictures")));
                return PlacedFile{uri_of(home.filePath(QStringLiteral("Pictures/cat.png"))), path};
            }},
        HostileFileCase{"link_to_a_photo",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("cat.png"));
                            place(path, png_bytes(), future);
                            const QString link = home.filePath(QStringLiteral("Screenshot.png"));
                            QFile::link(path, link);
                            return PlacedFile{uri_of(link), path};
                        }},
        HostileFileCase{"second_name_of_a_photo",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("cat.png"));
                            place(path, png_bytes(), future);
                            const QString name = home.filePath(QStringLiteral("Screenshot.png"));
                            ::link(QFile::encodeName(path).constData(),
                                   QFile::encodeName(name).constData());
                            return PlacedFile{uri_of(name), path};
                        }},
        HostileFileCase{"header_claiming_a_huge_image",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("Screenshot.png"));
                            place(path, png_header_claiming(QSize(30000, 30000)), future);
                            return PlacedFile{uri_of(path), path};
                        }},
        HostileFileCase{"header_claiming_a_very_wide_image",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("Screenshot.png"));
                            place(path, png_header_claiming(QSize(40000, 8)), future);
                            return PlacedFile{uri_of(path), path};
                        }},
        HostileFileCase{"image_wider_than_any_screen",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("Screenshot.png"));
                            place(path, png_bytes(QSize(40000, 2)), future);
                            return PlacedFile{uri_of(path), path};
                        }},
        HostileFileCase{"photo_of_another_user",
                        [](const QDir& home) {
                            const QString path = home.filePath(QStringLiteral("Screenshot.png"));
                            place(path, png_bytes(), future);
                            EXPECT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534),
                                      0);
                            return PlacedFile{uri_of(path), path};
                        },
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaylandScreenshotTest, PortalPictureIsEncodedQueuedUploadedAndItsFileRemoved)
{
    StandInPortal* portal = stand_ins.start_portal(pictures.path());
    ASSERT_NE(portal, nullptr);
    portal->image_size = QSize(2560, 1440);
    auto& window = quiet_online_window();
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());

    tick_until_answered();
    EXPECT_EQ(send_fresh(), 1);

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

// A portal that takes its time (a permission dialog, a slow desktop): the
// tick returns at once, the window's event loop runs while the answer is
// awaited, and the picture is queued and sent when it comes.
TEST_F(WaylandScreenshotTest, SlowPortalNeverHoldsTheWindow)
{
    StandInPortal* portal = stand_ins.start_portal(pictures.path());
    ASSERT_NE(portal, nullptr);
    portal->answer_delay_ms = 1500;
    auto& window = quiet_online_window();
    start_session();
    ASSERT_TRUE(window.entry_id().has_value());
    int beats = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++beats; });
    heartbeat.start(50);

    window.capture_screenshot();
    EXPECT_EQ(window.screenshots_awaited(), 1) << "the tick waits for nothing";
    EXPECT_TRUE(rows().isEmpty());
    const int beats_at_tick = beats;
    ASSERT_TRUE(wait_until([&] { return !rows().isEmpty(); }, 30000));
    EXPECT_GT(beats, beats_at_tick) << "the event loop ran while the answer was awaited";
    EXPECT_EQ(send_fresh(), 1);
    ASSERT_EQ(server().screenshots().size(), 1);
    EXPECT_EQ(server().screenshots().first().entry_id, *window.entry_id());
    EXPECT_TRUE(rows().first().synced);
}

// The session a picture belongs to is the one its tick was taken for, even
// when the answer comes after that session stopped (a final screenshot).
TEST_F(WaylandScreenshotTest, LateAnswerBelongsToTheSessionOfItsTick)
{
    StandInPortal* portal = stand_ins.start_portal(pictures.path());
    ASSERT_NE(portal, nullptr);
    portal->answer_delay_ms = 500;
    auto& window = quiet_online_window();
    start_session();
    const std::optional<QString> local_id = window.local_entry_id();
    const std::optional<qint64> server_entry = window.entry_id();
    ASSERT_TRUE(server_entry.has_value());

    window.stop_tracking(true); // the final screenshot's tick, then the stop
    EXPECT_FALSE(window.is_tracking());
    wait_answered();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().local_entry_id, local_id);
    EXPECT_EQ(send_fresh(), 1);
    ASSERT_EQ(server().screenshots().size(), 1);
    EXPECT_EQ(server().screenshots().first().entry_id, *server_entry);
}

// No answer within the time-out: the request ends as failed, once, and the
// answer that comes after it is ignored.
TEST_F(WaylandScreenshotTest, RequestWithoutAnAnswerInTimeIsDropped)
{
    StandInPortal* portal = stand_ins.start_portal(pictures.path());
    ASSERT_NE(portal, nullptr);
    portal->answer_delay_ms = 1500;
    QObject context;
    QList<PortalScreenshot::Result> results;
    PortalScreenshot::request(
        &context, [&](PortalScreenshot::Result result) { results.append(std::move(result)); }, 300);
    EXPECT_TRUE(results.isEmpty()) << "the request returns before any answer";
    ASSERT_TRUE(wait_until([&] { return !results.isEmpty(); }, 30000));
    EXPECT_EQ(results.first().outcome, PortalScreenshot::Outcome::Failed);
    EXPECT_TRUE(results.first().image.isNull());
    QTest::qWait(2000); // past the portal's late answer
    EXPECT_EQ(results.size(), 1);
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
    wait_answered();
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

// The screenshots gallery: what it loads online and offline, the grid, the
// cards and the server adapter.
#include "tools/fake_odoo/fake_odoo_server.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/gallery/server_shot_adapter.h"
#include "views_fixture.h"

#include <functional>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QStackedWidget>
#include <sqlite3.h>
#include <stdexcept>

using namespace views_test;

namespace {

// The cards of the grid in cell order.
QList<ModernScreenshotCard*> cards_of(const ScreenshotsView& view)
{
    QList<ModernScreenshotCard*> cards;
    for (int i = 0; i < view.screenshots_grid->count(); ++i) {
        if (auto* card =
                qobject_cast<ModernScreenshotCard*>(view.screenshots_grid->itemAt(i)->widget())) {
            cards.append(card);
        }
    }
    return cards;
}

QStringList entry_ids_of(const ScreenshotsView& view)
{
    QStringList ids;
    for (const ModernScreenshotCard* card : cards_of(view)) {
        ids.append(card->shot().local_entry_id);
    }
    return ids;
}

bool shows_empty_state(const ScreenshotsView& view)
{
    if (view.screenshots_grid->count() != 1) {
        return false;
    }
    QWidget* widget = view.screenshots_grid->itemAt(0)->widget();
    const auto* text =
        widget ? widget->findChild<QLabel*>(QStringLiteral("screenshots_empty_text")) : nullptr;
    return text && text->text() == QStringLiteral("No screenshots captured yet");
}

QString b64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

class GalleryTest : public ViewsTest {
protected:
    ScreenshotsView& make_view()
    {
        view_ = std::make_unique<ScreenshotsView>(*api, *db);
        view_->resize(1200, 800);
        view_->show();
        return *view_;
    }

    qint64 add_row(const QString& local_id, std::optional<qint64> user_id, const QDateTime& when,
                   const QString& title = QStringLiteral("Editor"))
    {
        set_time(when);
        return db->add_screenshot(local_id, jpeg_bytes(320, 180), shot_meta(title, 3, 4), user_id);
    }

    std::unique_ptr<ScreenshotsView> view_;
};

TEST_F(GalleryTest, OfflineWithNothingTodayShowsTheEmptyStateDespiteOlderRows)
{
    add_row(QStringLiteral("local_old"), 7, test_now().addDays(-1));
    add_row(QStringLiteral("local_other"), 8, test_now());
    set_time(test_now());

    ScreenshotsView& view = make_view();
    view.load_screenshots_data();

    EXPECT_TRUE(shows_empty_state(view));
    EXPECT_TRUE(view.cached_screenshots.isEmpty());
    EXPECT_EQ(view.screenshots_grid->itemAtPosition(0, 0)->widget()->size(), QSize(600, 300));
}

TEST_F(GalleryTest, OfflineShowsTodaysRowsOfThisUserNewestFirst)
{
    add_row(QStringLiteral("local_a"), 7, test_now().addSecs(-600));
    add_row(QStringLiteral("local_b"), 7, test_now().addSecs(-300));
    add_row(QStringLiteral("local_c"), std::nullopt, test_now().addSecs(-200));
    add_row(QStringLiteral("local_x"), 8, test_now().addSecs(-100));
    db->mark_screenshot_synced(1);
    set_time(test_now());

    ScreenshotsView& view = make_view();
    view.load_screenshots_data();

    EXPECT_EQ(entry_ids_of(view),
              (QStringList{QStringLiteral("local_b"), QStringLiteral("local_a")}));
}

TEST_F(GalleryTest, ColumnsFollowTheGridWidthWithMarginsAndSpacing)
{
    // n cards need 2 × 10 margin + n × 260 + (n - 1) × 25 spacing.
    const auto needed = [](int n) { return 20 + n * 260 + (n - 1) * 25; };
    const std::pair<int, int> cases[] = {
        {needed(4), 4}, {needed(4) - 1, 3}, {needed(3), 3}, {needed(1), 1}, {259, 1},
        {830, 2},       {1100, 3},          {99, 3},        {0, 3},         {100, 1},
    };
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(ScreenshotsView::column_count(width), columns) << width;
    }
}

TEST_F(GalleryTest, CardsFillRowsLeftToRightWithTheColumnRule)
{
    for (int i = 0; i < 6; ++i) {
        add_row(QStringLiteral("local_%1").arg(i), 7, test_now().addSecs(-600 + i * 60));
    }
    set_time(test_now());
    ScreenshotsView& view = make_view();
    view.load_screenshots_data();
    const int columns = ScreenshotsView::column_count(view.grid_width());
    ASSERT_GE(columns, 2);

    const QList<ModernScreenshotCard*> cards = cards_of(view);
    ASSERT_EQ(cards.size(), 6);
    for (int i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(view.screenshots_grid->itemAtPosition(i / columns, i % columns)->widget(),
                  cards.at(i))
            << i;
    }
}

TEST_F(GalleryTest, LoadingDecodesEveryCardImage)
{
    for (int i = 0; i < 5; ++i) {
        add_row(QStringLiteral("local_%1").arg(i), 7, test_now().addSecs(-60 * i));
    }
    set_time(test_now());
    ScreenshotsView& view = make_view();
    view.load_screenshots_data();

    const QList<ModernScreenshotCard*> cards = cards_of(view);
    ASSERT_EQ(cards.size(), 5);
    for (const ModernScreenshotCard* card : cards) {
        EXPECT_EQ(card->shot().thumbnail.size(), QSize(260, 145));
        EXPECT_EQ(card->image_label->pixmap(Qt::ReturnByValue).size(), QSize(260, 145));
    }
}

TEST_F(GalleryTest, CardsCastAShadowBelowThem)
{
    add_row(QStringLiteral("local_a"), 7, test_now());
    ScreenshotsView& view = make_view();
    view.load_screenshots_data();
    ASSERT_TRUE(
        wait_until([&] { return !cards_of(view).isEmpty() && cards_of(view).first()->y() > 0; }));
    const QRect card = cards_of(view).first()->geometry();

    QImage shot(view.screenshots_container->size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    view.screenshots_container->render(&shot);
    const auto grey = [&](int x, int y) { return qGray(shot.pixel(x, y)); };
    const int below = grey(card.center().x(), card.bottom() + 4);
    const int far_below = grey(card.center().x(), card.bottom() + 40);
    EXPECT_EQ(far_below, 255);
    EXPECT_LT(below, 250); // darker than the background under the card's lower edge
    EXPECT_LT(grey(card.center().x(), card.bottom() + 4), grey(card.center().x(), card.top() - 6));
}

TEST_F(GalleryTest, ResizeWhileShownMovesTheSameCardsToTheNewColumns)
{
    for (int i = 0; i < 6; ++i) {
        add_row(QStringLiteral("local_%1").arg(i), 7, test_now().addSecs(-600 + i * 60));
    }
    set_time(test_now());
    ScreenshotsView& view = make_view();
    view.load_screenshots_data();
    const QList<ModernScreenshotCard*> before = cards_of(view);
    ASSERT_EQ(before.size(), 6);
    const qint64 thumbnail = before.first()->shot().thumbnail.cacheKey();

    // Widths of three columns, one, four and three again.
    for (const int width : {1150, 1120, 420, 1500, 1150}) {
        SCOPED_TRACE(width);
        view.resize(width, 700);
        QCoreApplication::processEvents();
        const int columns = ScreenshotsView::column_count(view.grid_width());
        for (int i = 0; i < before.size(); ++i) {
            EXPECT_EQ(view.screenshots_grid->itemAtPosition(i / columns, i % columns)->widget(),
                      before.at(i))
                << i;
        }
        EXPECT_EQ(view.screenshots_grid->count(), before.size());
    }
    EXPECT_EQ(cards_of(view).first()->shot().thumbnail.cacheKey(), thumbnail);
}

// Reads the store's file directly, as nothing in the agent would.
void run_sql(const QString& path, const char* sql)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

TEST_F(GalleryTest, LoadReadsTheKeptThumbnailsInsteadOfTheImages)
{
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 200, 40), QColor(40, 40, 200)};
    QList<QByteArray> images;
    for (int i = 0; i < 3; ++i) {
        set_time(test_now().addSecs(-300 + i * 60));
        images.append(jpeg_bytes(1280, 720, colours[i]));
        db->add_screenshot(QStringLiteral("local_%1").arg(i), images.last(),
                           shot_meta(QStringLiteral("Editor")), 7);
    }
    set_time(test_now());
    ScreenshotsView& view = make_view();
    view.load_screenshots_data(); // reads each image once and keeps its card image
    const QList<ModernScreenshotCard*> first = cards_of(view);
    ASSERT_EQ(first.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(first.at(i)->shot().image_data.isEmpty());             // it holds no full image
        EXPECT_EQ(view.full_image(first.at(i)->shot()), images.at(2 - i)); // newest first
    }

    // Every image in the file made unreadable, lengths kept: a load that still
    // shows the three pictures has read none of them.
    run_sql(dir_.filePath(QStringLiteral("store.db")),
            "UPDATE queued_screenshots SET image_data = zeroblob(length(image_data))");
    view.load_screenshots_data();
    const QList<ModernScreenshotCard*> second = cards_of(view);
    ASSERT_EQ(second.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QImage shown = second.at(i)->shot().thumbnail;
        ASSERT_EQ(shown.size(), QSize(260, 145)) << i;
        const QColor centre = shown.pixelColor(130, 72);
        const QColor wanted = colours[2 - i]; // newest first
        EXPECT_NEAR(centre.red(), wanted.red(), 8) << i;
        EXPECT_NEAR(centre.green(), wanted.green(), 8) << i;
        EXPECT_NEAR(centre.blue(), wanted.blue(), 8) << i;
    }
}

TEST_F(GalleryTest, AThumbnailNeverOutlivesItsRow)
{
    set_time(test_now().addSecs(-60));
    const qint64 old_id =
        db->add_screenshot(QStringLiteral("local_a"), jpeg_bytes(640, 360, Qt::red),
                           shot_meta(QStringLiteral("Editor")), 7);
    set_time(test_now());
    ScreenshotsView& view = make_view();
    view.load_screenshots_data();
    ASSERT_EQ(cards_of(view).size(), 1);

    struct Case {
        const char* what;
        std::function<void()> replace;
    };
    // The newest row gone, then a new row that SQLite may give the same id.
    const Case cases[] = {
        {"deleted in the gallery", [&] { db->delete_screenshot(old_id); }},
        {"removed by another program",
         [&] {
             run_sql(dir_.filePath(QStringLiteral("store.db")), "DELETE FROM queued_screenshots");
         }},
    };
    QColor colour = Qt::green;
    int later = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.replace();
        set_time(test_now().addMSecs(++later));
        db->add_screenshot(QStringLiteral("local_b"), jpeg_bytes(700, 400, colour),
                           shot_meta(QStringLiteral("Editor")), 7);
        view.load_screenshots_data();
        const QList<ModernScreenshotCard*> cards = cards_of(view);
        ASSERT_EQ(cards.size(), 1);
        const QColor centre = cards.first()->shot().thumbnail.pixelColor(130, 72);
        EXPECT_NEAR(centre.green(), colour.green(), 8);
        EXPECT_NEAR(centre.red(), colour.red(), 8);
        run_sql(dir_.filePath(QStringLiteral("store.db")), "DELETE FROM queued_screenshots");
        colour = Qt::blue;
    }
}

TEST_F(GalleryTest, ResizeWhileAnotherPageIsShownLeavesTheGridAlone)
{
    add_row(QStringLiteral("local_a"), 7, test_now());
    QStackedWidget stack;
    auto* timer_page = new QWidget();
    stack.addWidget(timer_page);
    auto* view = new ScreenshotsView(*api, *db);
    stack.addWidget(view);
    stack.resize(1200, 800);
    stack.setCurrentIndex(1);
    stack.show();
    view->load_screenshots_data();
    const QList<ModernScreenshotCard*> before = cards_of(*view);
    ASSERT_EQ(before.size(), 1);

    stack.setCurrentIndex(0);
    stack.resize(700, 600);
    view->resize(650, 500); // even a direct resize of the hidden page
    QCoreApplication::processEvents();

    EXPECT_EQ(cards_of(*view), before);
}

// --- Cards ---

GalleryShot local_shot(const QJsonObject& meta, std::optional<QDateTime> captured_at,
                       const QByteArray& image = jpeg_bytes(320, 180))
{
    QueuedScreenshot row;
    row.id = 1;
    row.local_entry_id = QStringLiteral("local_1");
    row.image_data = image;
    row.meta_data = QString::fromUtf8(QJsonDocument(meta).toJson(QJsonDocument::Compact));
    row.captured_at = captured_at;
    GalleryShot shot = GalleryShot::from_local(row);
    shot.decode_thumbnail();
    return shot;
}

TEST(ScreenshotCard, TitleIsCutAfterThirtyFiveCharacters)
{
    const QString t35 = QStringLiteral("A").repeated(30) + QStringLiteral("BCDEF");
    const QString t36 = QStringLiteral("A").repeated(32) + QStringLiteral("BCDE");
    const QString emoji36 = QStringLiteral("😀").repeated(36);
    const std::pair<QString, QString> cases[] = {
        {t35, t35},
        {t36, QStringLiteral("A").repeated(32) + QStringLiteral("...")},
        {emoji36, QStringLiteral("😀").repeated(32) + QStringLiteral("...")},
        {QString(), QString()},
    };
    for (const auto& [title, shown] : cases) {
        EXPECT_EQ(ModernScreenshotCard::elide_title(title), shown) << title.toStdString();
    }
    const ModernScreenshotCard card(local_shot(shot_meta(t36), test_now()));
    EXPECT_EQ(card.title_label->text(), QStringLiteral("A").repeated(32) + QStringLiteral("..."));
}

TEST(ScreenshotCard, TimeAndDateTexts)
{
    struct Case {
        QJsonObject meta;
        std::optional<QDateTime> captured_at;
        const char* time;
        const char* date;
        const char* title;
    };
    const QJsonObject text_window{
        {QStringLiteral("active_window"), QStringLiteral("Terminal")},
        {QStringLiteral("captured_at"), QStringLiteral("2026-01-02T21:05:00Z")}};
    const QJsonObject no_title{{QStringLiteral("active_window"), QJsonObject{}}};
    const QJsonObject empty_text{{QStringLiteral("active_window"), QString()},
                                 {QStringLiteral("captured_at"), QStringLiteral("nonsense")}};
    const Case cases[] = {
        {shot_meta(QStringLiteral("Editor")), QDateTime(QDate(2026, 1, 2), QTime(9, 5)), "09:05 AM",
         "Jan 02", "Editor"},
        {text_window, std::nullopt, "09:05 PM", "Jan 02", "Terminal"}, // from the metadata
        {no_title, std::nullopt, "--:--", "", "Unknown"},
        {empty_text, std::nullopt, "--:--", "", "Unknown"},
    };
    for (const Case& c : cases) {
        const ModernScreenshotCard card(local_shot(c.meta, c.captured_at));
        EXPECT_EQ(card.time_label->text(), QLatin1String(c.time));
        EXPECT_EQ(card.date_label->text(), QLatin1String(c.date));
        EXPECT_EQ(card.title_label->text(), QLatin1String(c.title));
    }
}

TEST(ScreenshotCard, ImageCoversTheAreaCroppedToItsCentre)
{
    // Red | green | blue bands; a cover crop of this 3:1 image keeps only the
    // green middle, a squeeze or a fit would show red and blue at the edges.
    QImage wide(600, 200, QImage::Format_RGB32);
    wide.fill(Qt::green);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 100; ++x) {
            wide.setPixel(x, y, qRgb(255, 0, 0));
            wide.setPixel(599 - x, y, qRgb(0, 0, 255));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");

    for (const QByteArray& bytes : {png, jpeg_bytes(1920, 1080, Qt::green)}) {
        const ModernScreenshotCard card(
            local_shot(shot_meta(QStringLiteral("x")), test_now(), bytes));
        const QImage shown = card.image_label->pixmap(Qt::ReturnByValue).toImage();
        ASSERT_EQ(shown.size(), QSize(260, 145));
        for (const QPoint p :
             {QPoint(0, 0), QPoint(259, 0), QPoint(0, 144), QPoint(259, 144), QPoint(130, 72)}) {
            const QColor c = shown.pixelColor(p);
            EXPECT_GT(c.green(), 200) << p.x() << "," << p.y();
            EXPECT_LT(c.red(), 60) << p.x() << "," << p.y();
            EXPECT_LT(c.blue(), 60) << p.x() << "," << p.y();
        }
    }
}

TEST(ScreenshotCard, BytesThatAreNoImageShowNoImage)
{
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not an image")}) {
        const ModernScreenshotCard card(
            local_shot(shot_meta(QStringLiteral("x")), test_now(), bytes));
        EXPECT_EQ(card.image_label->text(), QStringLiteral("No Image"));
        EXPECT_TRUE(card.image_label->pixmap(Qt::ReturnByValue).isNull());
    }
}

// --- Server records ---

GalleryShot decoded(GalleryShot shot)
{
    shot.decode_thumbnail();
    return shot;
}

TEST_F(ViewsTest, AdapterTakesTheFullImageWhenTheThumbnailIsEmpty)
{
    const QByteArray image = jpeg_bytes(800, 450);
    for (const QJsonValue& thumbnail : {QJsonValue(false), QJsonValue(QString())}) {
        const ServerShotAdapter adapter(QJsonObject{{QStringLiteral("id"), 41},
                                                    {QStringLiteral("image_thumbnail"), thumbnail},
                                                    {QStringLiteral("image"), b64(image)}});
        EXPECT_EQ(adapter.image_data, image);
        EXPECT_EQ(adapter.local_entry_id, QStringLiteral("server_41"));
        EXPECT_FALSE(ModernScreenshotCard(decoded(GalleryShot::from_server(adapter)))
                         .image_label->pixmap(Qt::ReturnByValue)
                         .isNull());
    }
    const QByteArray thumb = jpeg_bytes(200, 100);
    EXPECT_EQ(ServerShotAdapter(QJsonObject{{QStringLiteral("id"), 1},
                                            {QStringLiteral("image_thumbnail"), b64(thumb)},
                                            {QStringLiteral("image"), b64(image)}})
                  .image_data,
              thumb);
    EXPECT_TRUE(
        ServerShotAdapter(QJsonObject{{QStringLiteral("id"), 1},
                                      {QStringLiteral("image_thumbnail"), QStringLiteral("@@@")}})
            .image_data.isEmpty());
}

TEST_F(ViewsTest, AdapterReadsCaptureTimeAndTakesNowWhenMissing)
{
    const ServerShotAdapter dated(
        QJsonObject{{QStringLiteral("id"), 2},
                    {QStringLiteral("captured_at"), QStringLiteral("2026-03-09 08:15:00")},
                    {QStringLiteral("active_window"), QStringLiteral("Browser")}});
    EXPECT_EQ(dated.captured_at, QDateTime(QDate(2026, 3, 9), QTime(8, 15)));
    const QJsonObject meta = QJsonDocument::fromJson(dated.meta_data.toUtf8()).object();
    EXPECT_EQ(meta.value(QStringLiteral("active_window")).toString(), QStringLiteral("Browser"));
    EXPECT_EQ(meta.value(QStringLiteral("captured_at")).toString(),
              QStringLiteral("2026-03-09 08:15:00"));

    for (const QJsonValue& captured :
         {QJsonValue(), QJsonValue(false), QJsonValue(QStringLiteral("soon"))}) {
        QJsonObject record{{QStringLiteral("id"), 3}};
        if (!captured.isNull()) {
            record.insert(QStringLiteral("captured_at"), captured);
        }
        const ServerShotAdapter undated(record);
        EXPECT_EQ(undated.captured_at, test_now());
        const ModernScreenshotCard card(decoded(GalleryShot::from_server(undated)));
        EXPECT_EQ(card.time_label->text(), QStringLiteral("02:00 PM"));
        EXPECT_EQ(card.date_label->text(), QStringLiteral("Mar 10"));
        EXPECT_EQ(card.title_label->text(), QStringLiteral("Unknown"));
    }
    EXPECT_TRUE(QJsonDocument::fromJson(
                    ServerShotAdapter(QJsonObject{{QStringLiteral("id"), 4}}).meta_data.toUtf8())
                    .object()
                    .value(QStringLiteral("captured_at"))
                    .isNull());
    EXPECT_THROW(ServerShotAdapter(QJsonValue(17)), std::runtime_error);
}

TEST_F(ViewsTest, ServerTimesShowInLocalTime)
{
    // The server keeps UTC; the card shows the user's wall clock, as it does
    // for local rows beside them.
    qputenv("TZ", "Asia/Kolkata"); // UTC+05:30, no daylight saving
    tzset();
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-10 08:30:00", "02:00 PM"},
        {"2026-03-10T08:30:00Z", "02:00 PM"},
        {"2026-03-10T08:30:00+01:00", "01:00 PM"},
        {"2026-03-09 20:00:00", "01:30 AM"},
    };
    for (const auto& [text, shown] : cases) {
        const ServerShotAdapter adapter(QJsonObject{
            {QStringLiteral("id"), 1}, {QStringLiteral("captured_at"), QLatin1String(text)}});
        const ModernScreenshotCard card(GalleryShot::from_server(adapter));
        EXPECT_EQ(card.time_label->text(), QLatin1String(shown)) << text;
        EXPECT_EQ(card.date_label->text(), QStringLiteral("Mar 10")) << text;
    }
    // A local row's metadata time is local already and is read as written.
    const ModernScreenshotCard local(local_shot(
        QJsonObject{{QStringLiteral("captured_at"), QStringLiteral("2026-03-10T08:30:00Z")}},
        std::nullopt));
    EXPECT_EQ(local.time_label->text(), QStringLiteral("08:30 AM"));
    qputenv("TZ", "UTC");
    tzset();
}

// --- Online: pending rows, then the server's ---

class GalleryOnlineTest : public GalleryTest {
protected:
    void SetUp() override
    {
        GalleryTest::SetUp();
        user_id_ =
            server_.add_user(QStringLiteral("ada"), QStringLiteral("pw"), QStringLiteral("Ada"));
        api = std::make_unique<OdooAPI>(server_.url(), QStringLiteral("ada"), QStringLiteral("pw"));
        ASSERT_TRUE(api->authenticate());
        ASSERT_TRUE(api->uid.has_value());
        api->is_online = true;
    }

    void add_server_shot(const QString& captured_at, qint64 user_id)
    {
        FakeScreenshot shot;
        shot.user_id = user_id;
        shot.captured_at = captured_at;
        shot.create_date = captured_at;
        shot.image = b64(jpeg_bytes(400, 225));
        shot.metadata = shot_meta(QStringLiteral("Server window"));
        server_.add_screenshot(shot);
    }

    void TearDown() override
    {
        // The client lets go of its kept-alive connection before the server stops.
        view_.reset();
        api.reset();
        GalleryTest::TearDown();
    }

    FakeOdooServer server_;
    qint64 user_id_ = 0;
};

TEST_F(GalleryOnlineTest, PendingRowsOldestFirstThenServerRecordsNewestFirst)
{
    const qint64 me = *api->uid;
    add_row(QStringLiteral("local_p1"), me, test_now().addDays(-2));
    add_row(QStringLiteral("local_p2"), std::nullopt, test_now().addDays(-1));
    add_row(QStringLiteral("local_other"), me + 100, test_now().addSecs(-500));
    add_row(QStringLiteral("local_p3"), me, test_now().addSecs(-400));
    const qint64 synced = add_row(QStringLiteral("local_synced"), me, test_now().addSecs(-300));
    db->mark_screenshot_synced(synced);
    set_time(test_now());
    const QStringList stamps{
        QStringLiteral("2026-03-10 09:00:00"), QStringLiteral("2026-03-10 13:00:00"),
        QStringLiteral("2026-03-10 10:00:00"), QStringLiteral("2026-03-10 12:00:00"),
        QStringLiteral("2026-03-10 11:00:00")};
    for (const QString& stamp : stamps) {
        add_server_shot(stamp, user_id_);
    }
    add_server_shot(QStringLiteral("2026-03-10 13:30:00"), user_id_ + 50); // someone else's

    ScreenshotsView& view = make_view();
    view.load_screenshots_data();

    const QList<ModernScreenshotCard*> cards = cards_of(view);
    ASSERT_EQ(cards.size(), 8);
    QStringList local_ids;
    QStringList times;
    for (int i = 0; i < 3; ++i) {
        local_ids.append(cards.at(i)->shot().local_entry_id);
    }
    for (int i = 3; i < 8; ++i) {
        EXPECT_TRUE(cards.at(i)->shot().local_entry_id.startsWith(QStringLiteral("server_")));
        EXPECT_FALSE(cards.at(i)->shot().id.has_value());
        times.append(cards.at(i)->time_label->text());
    }
    EXPECT_EQ(local_ids, (QStringList{QStringLiteral("local_p1"), QStringLiteral("local_p2"),
                                      QStringLiteral("local_p3")}));
    EXPECT_EQ(times, (QStringList{QStringLiteral("01:00 PM"), QStringLiteral("12:00 PM"),
                                  QStringLiteral("11:00 AM"), QStringLiteral("10:00 AM"),
                                  QStringLiteral("09:00 AM")}));
}

TEST_F(GalleryOnlineTest, FailingServerLeavesThePendingRows)
{
    add_row(QStringLiteral("local_p1"), *api->uid, test_now().addSecs(-60));
    set_time(test_now());
    add_server_shot(QStringLiteral("2026-03-10 09:00:00"), user_id_);
    // Signed in and flagged online, but every request now fails as behind a
    // broken proxy.
    server_.inject(QStringLiteral("*"), FakeFault::http_status(502).repeat(-1));

    ScreenshotsView& view = make_view();
    view.load_screenshots_data();

    EXPECT_EQ(entry_ids_of(view), QStringList{QStringLiteral("local_p1")});
}

TEST_F(GalleryOnlineTest, ARecordThatCannotBeAdaptedIsLeftOut)
{
    const QJsonObject good{{QStringLiteral("id"), 5},
                           {QStringLiteral("captured_at"), QStringLiteral("2026-03-10 09:00:00")},
                           {QStringLiteral("image_thumbnail"), b64(jpeg_bytes(300, 200))},
                           {QStringLiteral("active_window"), QStringLiteral("Browser")}};
    const QJsonObject answer{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                             {QStringLiteral("id"), 1},
                             {QStringLiteral("result"), QJsonArray{17, good}}};
    server_.inject(QStringLiteral("/web/dataset/call_kw/time.tracking.screenshot/search_read"),
                   FakeFault::raw(QJsonDocument(answer).toJson(QJsonDocument::Compact)));

    ScreenshotsView& view = make_view();
    testing::internal::CaptureStdout();
    view.load_screenshots_data();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(entry_ids_of(view), QStringList{QStringLiteral("server_5")});
    EXPECT_NE(printed.find("Error adapting screenshot: "), std::string::npos) << printed;
}

TEST_F(GalleryOnlineTest, AStoreThatFailsLeavesTheEmptyState)
{
    add_row(QStringLiteral("local_p1"), *api->uid, test_now());
    set_time(test_now());
    ScreenshotsView& view = make_view();
    view.load_screenshots_data();
    ASSERT_EQ(cards_of(view).size(), 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db->path().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE queued_screenshots", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    testing::internal::CaptureStdout();
    view.load_screenshots_data();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(shows_empty_state(view));
    EXPECT_TRUE(view.cached_screenshots.isEmpty());
    EXPECT_NE(printed.find("Error loading screenshots data: "), std::string::npos) << printed;
}

} // namespace

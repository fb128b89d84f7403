#include "ui/gallery/screenshots_view.h"

#include "server/odoo_api.h"
#include "store/database/offline_database.h"
#include "ui/gallery/card_grid.h"
#include "ui/gallery/modern_screenshot_card.h"
#include "ui/gallery/server_shot_adapter.h"
#include "ui/gallery/shot_image_loader.h"
#include "ui/theme/theme.h"
#include "ui/tracking/console.h"
#include "ui/tracking/screenshot_review.h"

#include <algorithm>
#include <exception>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int card_width = 260;
constexpr int grid_margin = 10;
constexpr int grid_spacing = 25;

bool belongs_to(const QueuedScreenshot& row, std::optional<qint64> uid)
{
    return !row.user_id || *row.user_id == 0 || (uid && *row.user_id == *uid);
}

} // namespace

ScreenshotsView::ScreenshotsView(OdooAPI& api, OfflineDatabase& db, QWidget* parent)
    : QWidget(parent), image_loader(std::make_unique<ShotImageLoader>(api)), api_(api), db_(db)
{
    build_page();
}

ScreenshotsView::~ScreenshotsView() = default;

void ScreenshotsView::build_page()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(40, 40, 40, 40);

    auto* header = new QHBoxLayout();
    auto* heading = new QVBoxLayout();
    heading->setSpacing(5);
    auto* title = new QLabel(tr("Activity Screenshots"), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("QLabel { font-family: %1; font-size: 28px;"
                                        " font-weight: 700; color: #172B4D; }")
                             .arg(theme::font_stack));
    heading->addWidget(title);
    auto* subtitle = new QLabel(tr("Captured automatically while tracking time"), this);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; color: #6B778C; }"));
    heading->addWidget(subtitle);
    header->addLayout(heading);
    header->addStretch();

    refresh_btn = new QPushButton(tr("Refresh Gallery"), this);
    refresh_btn->setCursor(Qt::PointingHandCursor);
    refresh_btn->setFixedHeight(40);
    refresh_btn->setAccessibleName(tr("Refresh Gallery"));
    refresh_btn->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: white; border: 1px solid #dfe1e6; color: #42526E;"
        " font-size: 14px; font-weight: 600; border-radius: 6px; padding: 0 20px; }"
        "QPushButton:hover { background-color: #FAFBFC; color: #172B4D; border-color: #c1c7d0; }"
        "QPushButton:pressed { background-color: #ebecf0; }"
        "QPushButton:focus { border: 2px solid #0052CC; }"));
    refresh_btn->setFocusPolicy(Qt::TabFocus);
    connect(refresh_btn, &QPushButton::clicked, this, &ScreenshotsView::load_screenshots_data);
    header->addWidget(refresh_btn);
    page->addLayout(header);
    page->addSpacing(30);

    auto* scroll = new QScrollArea(this);
    scroll_ = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    scroll->viewport()->setAutoFillBackground(false);
    screenshots_container = new CardGrid();
    screenshots_container->setObjectName(QStringLiteral("screenshots_container"));
    screenshots_container->setStyleSheet(
        QStringLiteral("QWidget#screenshots_container { background: transparent; }") +
        ModernScreenshotCard::style_sheet());
    screenshots_grid = new QGridLayout(screenshots_container);
    screenshots_grid->setContentsMargins(grid_margin, grid_margin, grid_margin, grid_margin);
    screenshots_grid->setSpacing(grid_spacing);
    // Cards keep their size and line up from the top left; rows never stretch.
    screenshots_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(screenshots_container);
    page->addWidget(scroll, 1);
}

int ScreenshotsView::column_count(int width)
{
    const int usable = (width < 100 ? 1100 : width) - 2 * grid_margin;
    return std::max(1, (usable + grid_spacing) / (card_width + grid_spacing));
}

int ScreenshotsView::grid_width() const
{
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    return scroll_->contentsRect().width() - bar;
}

void ScreenshotsView::load_screenshots_data()
{
    try {
        QList<GalleryShot> shots = fetch_shots();
        // A local row without a kept thumbnail is read whole once; the card
        // image made from it is kept, so the next load reads only that.
        for (GalleryShot& shot : shots) {
            if (shot.id && shot.kept_thumbnail.isEmpty()) {
                shot.image_data = db_.get_screenshot_image(*shot.id).value_or(QByteArray());
            }
        }
        decode_thumbnails(shots);
        QList<QPair<qint64, QByteArray>> made;
        for (GalleryShot& shot : shots) {
            if (shot.id && shot.made_thumbnail()) {
                made.append({*shot.id, shot.kept_thumbnail});
            }
            if (shot.id) {
                shot.image_data.clear(); // the viewer reads it again when opened
            }
        }
        if (!made.isEmpty()) {
            db_.keep_thumbnails(made);
        }
        cached_screenshots = std::move(shots);
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error loading screenshots data: ") +
                     QString::fromUtf8(e.what()));
        cached_screenshots.clear();
    }
    layout_screenshots();
}

QList<GalleryShot> ScreenshotsView::fetch_shots()
{
    QList<GalleryShot> shots;
    const std::optional<qint64> uid = api_.uid;
    if (!api_.is_online.load()) {
        for (const ScreenshotPreview& preview : db_.get_recent_previews(60, uid)) {
            shots.append(GalleryShot::from_preview(preview));
        }
        return shots;
    }
    const QJsonArray records = api_.get_recent_screenshots_server(24);
    // The store filters by user in SQL; the check here also holds when no
    // user id is known, so another user's screenshots never show.
    for (const ScreenshotPreview& preview : db_.get_pending_previews(10, uid)) {
        if (belongs_to(preview.row, uid)) {
            shots.append(GalleryShot::from_preview(preview));
        }
    }
    for (const QJsonValue& record : records) {
        try {
            shots.append(GalleryShot::from_server(ServerShotAdapter(record)));
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Error adapting screenshot: ") +
                         QString::fromUtf8(e.what()));
        }
    }
    return shots;
}

void ScreenshotsView::layout_screenshots()
{
    while (QLayoutItem* item = screenshots_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    cards_.clear();
    laid_out_columns_ = column_count(grid_width());
    if (cached_screenshots.isEmpty()) {
        show_empty_state();
        return;
    }
    for (const GalleryShot& shot : std::as_const(cached_screenshots)) {
        try {
            auto* card = new ModernScreenshotCard(shot, screenshots_container);
            connect(card, &ModernScreenshotCard::withhold_requested, this, [this](qint64 row_id) {
                if (review_) {
                    review_->withhold(row_id);
                    load_screenshots_data(); // the card becomes its placeholder
                }
            });
            cards_.append(card);
        } catch (const std::exception& e) {
            console_line(QStringLiteral("Error loading screenshot card: ") +
                         QString::fromUtf8(e.what()));
        }
    }
    place_cards();
    show_review_marks();
}

void ScreenshotsView::set_review(ScreenshotReview* review)
{
    review_ = review;
    connect(review_, &ScreenshotReview::changed, this, &ScreenshotsView::show_review_marks);
}

void ScreenshotsView::show_review_marks()
{
    bool wait_ended = false;
    for (ModernScreenshotCard* card : std::as_const(cards_)) {
        const std::optional<qint64> id = card->shot().id;
        const std::optional<qint64> left =
            review_ && id ? review_->seconds_left(*id) : std::nullopt;
        wait_ended = wait_ended || (!left && !card->review_label->isHidden());
        card->set_waiting(left);
    }
    // Withheld (also from the corner notice) or sent: the card shows what
    // became of it, never an image that was withheld.
    if (wait_ended) {
        load_screenshots_data();
    }
}

void ScreenshotsView::place_cards()
{
    while (QLayoutItem* item = screenshots_grid->takeAt(0)) {
        delete item; // the card itself stays
    }
    int cell = 0;
    for (ModernScreenshotCard* card : std::as_const(cards_)) {
        screenshots_grid->addWidget(card, cell / laid_out_columns_, cell % laid_out_columns_);
        ++cell;
    }
}

QByteArray ScreenshotsView::full_image(const GalleryShot& shot) const
{
    if (!shot.image_data.isEmpty() || !shot.id) {
        return shot.image_data;
    }
    return db_.get_screenshot_image(*shot.id).value_or(QByteArray());
}

void ScreenshotsView::show_empty_state()
{
    auto* empty = new QWidget(screenshots_container);
    empty->setObjectName(QStringLiteral("screenshots_empty"));
    empty->setFixedSize(600, 300);
    empty->setStyleSheet(QStringLiteral("QWidget#screenshots_empty { background: transparent; }"));
    auto* column = new QVBoxLayout(empty);
    column->setAlignment(Qt::AlignCenter);

    auto* glyph = new QLabel(QStringLiteral("📷"), empty);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setStyleSheet(QStringLiteral("QLabel { font-size: 64px; color: #dfe1e6; }"));
    column->addWidget(glyph);
    column->addSpacing(20);

    auto* text = new QLabel(tr("No screenshots captured yet"), empty);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("screenshots_empty_text"));
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(
        QStringLiteral("QLabel { font-size: 24px; font-weight: bold; color: #6B778C; }"));
    column->addWidget(text);

    auto* hint = new QLabel(tr("Screenshots will appear here once tracking starts"), empty);

    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("QLabel { font-size: 16px; color: #97a0af; }"));
    column->addWidget(hint);

    screenshots_grid->addWidget(empty, 0, 0, 1, 4, Qt::AlignCenter);
}

bool ScreenshotsView::delete_from_store(const GalleryShot& shot)
{
    if (!shot.id) {
        return false;
    }
    db_.delete_screenshot(*shot.id); // a row already gone needs no further word
    return true;
}

void ScreenshotsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the shown page follows the window's size; a hidden gallery is laid
    // out when it is loaded again.
    // The cards stay as they are: only a change of the column count moves
    // them to other cells, so a resize polishes and decodes nothing again.
    if (!isVisible()) {
        return;
    }
    const int columns = column_count(grid_width());
    if (columns == laid_out_columns_) {
        return;
    }
    if (cards_.isEmpty()) {
        layout_screenshots();
    } else {
        laid_out_columns_ = columns;
        place_cards();
    }
}

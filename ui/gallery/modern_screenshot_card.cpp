#include "ui/gallery/modern_screenshot_card.h"

#include "ui/gallery/screenshot_viewer.h"
#include "ui/gallery/screenshots_view.h"
#include "ui/gallery/shot_image_loader.h"
#include "ui/tracking/console.h"
#include "ui/tracking/screenshot_review.h"
#include "ui/widgets/modern_message_box.h"
#include "ui/widgets/plain_text.h"

#include <exception>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The cards' rules, by object name. Set once on the grid's container, so a
// relayout of many cards parses no style sheet again.
const QString& ModernScreenshotCard::style_sheet()
{
    static const QString style =
        QStringLiteral("QFrame#img_card { background: transparent; }"
                       "QLabel#card_image { background-color: #dfe1e6; color: #6B778C;"
                       " border-top-left-radius: 8px; border-top-right-radius: 8px; }"
                       "QFrame#card_info { background-color: white; border-bottom-left-radius: 8px;"
                       " border-bottom-right-radius: 8px; }"
                       "QLabel#card_time { font-size: 15px; font-weight: 700; color: #172B4D; }"
                       "QLabel#card_date { font-size: 12px; font-weight: 500; color: #6B778C; }"
                       "QLabel#card_title { font-size: 11px; color: #6B778C; }");
    return style;
}

namespace {

QString viewer_capture_text(const GalleryShot& shot)
{
    const std::optional<QDateTime> time = shot_capture_time(shot);
    return time ? QLocale::c().toString(*time, QStringLiteral("hh:mm AP, MMM dd"))
                : ModernScreenshotCard::tr("Unknown");
}

void delete_shot(const GalleryShot& shot, const QPointer<ScreenshotsView>& gallery,
                 ScreenshotViewer& viewer)
{
    if (!ModernMessageBox::question(
            &viewer, ModernScreenshotCard::tr("Delete Screenshot"),
            ModernScreenshotCard::tr(
                "Are you sure you want to delete this screenshot? This cannot be undone."))) {
        return;
    }
    if (gallery && shot.id) {
        gallery->delete_from_store(shot);
        viewer.accept();
        gallery->load_screenshots_data();
        return;
    }
    ModernMessageBox::warning(&viewer, ModernScreenshotCard::tr("Error"),
                              ModernScreenshotCard::tr("Failed to delete screenshot."));
}

void open_viewer(const GalleryShot& shot, QWidget* parent, const QPointer<ScreenshotsView>& gallery)
{
    try {
        const ShotActivity activity = shot_activity(shot);
        const ViewerDetails details{viewer_capture_text(shot), activity.mouse, activity.keyboard};
        QPixmap pixmap;
        // The full image, read and decoded only now.
        pixmap.loadFromData(gallery ? gallery->full_image(shot) : shot.image_data);
        // Only a local row can be deleted; a server shot gets no delete button.
        ScreenshotViewer::DeleteAction remove;
        if (shot.id) {
            remove = [shot, gallery](ScreenshotViewer& self) { delete_shot(shot, gallery, self); };
        }
        ScreenshotViewer viewer(pixmap, ModernScreenshotCard::tr("Screenshot Viewer"), parent,
                                details, std::move(remove));
        // A server shot holds only its thumbnail: the full image replaces it
        // when it arrives. The viewer is the connection's context, so an
        // image arriving after it closed is dropped.
        if (gallery && shot.server_id) {
            QObject::connect(gallery->image_loader.get(), &ShotImageLoader::image_loaded, &viewer,
                             [&viewer, wanted = *shot.server_id](qint64 id, const QImage& image) {
                                 if (id == wanted) {
                                     viewer.set_pixmap(QPixmap::fromImage(image));
                                 }
                             });
            gallery->image_loader->request(*shot.server_id);
        }
        viewer.exec();
    } catch (const std::exception& e) {
        console_line(QStringLiteral("Error viewer: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

ModernScreenshotCard::ModernScreenshotCard(GalleryShot shot, QWidget* parent)
    : QFrame(parent), shot_(std::move(shot))
{
    init_ui();
}

QString ModernScreenshotCard::elide_title(const QString& title)
{
    // Count characters, not UTF-16 units, so no emoji is cut in half.
    const QVector<uint> chars = title.toUcs4();
    if (chars.size() <= 35) {
        return title;
    }
    return QString::fromUcs4(chars.constData(), 32) + QStringLiteral("...");
}

void ModernScreenshotCard::init_ui()
{
    setFixedSize(260, 210);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("img_card"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    image_label = new QLabel(this);
    image_label->setTextFormat(Qt::PlainText);
    image_label->setObjectName(QStringLiteral("card_image"));
    image_label->setFixedSize(gallery_thumb_width, gallery_thumb_height);
    image_label->setAlignment(Qt::AlignCenter);
    image_label->setWordWrap(true); // a longer translation of the placeholder
    const QString withheld = shot_withheld_text(shot_);
    if (!withheld.isEmpty()) {
        // A placeholder that says why: the record went without its image.
        image_label->setText(withheld);
        image_label->setObjectName(QStringLiteral("card_withheld"));
        image_label->setAccessibleName(withheld);
    } else if (shot_.thumbnail.isNull()) {
        image_label->setText(tr("No Image"));
    } else {
        image_label->setPixmap(QPixmap::fromImage(shot_.thumbnail));
    }
    column->addWidget(image_label);

    // The review mark sits over the image's bottom edge.
    review_label = new QLabel(image_label);
    review_label->setObjectName(QStringLiteral("card_review"));
    review_label->setStyleSheet(QStringLiteral("QLabel { background: rgba(0, 0, 0, 160);"
                                               " color: white; padding: 3px 6px;"
                                               " border-radius: 4px; }"));
    review_label->move(8, gallery_thumb_height - 34);
    withhold_btn = new QPushButton(tr("Withhold"), image_label);
    withhold_btn->setAccessibleName(tr("Withhold this screenshot"));
    withhold_btn->setCursor(Qt::PointingHandCursor);
    withhold_btn->adjustSize();
    withhold_btn->move(gallery_thumb_width - withhold_btn->width() - 8,
                       gallery_thumb_height - withhold_btn->height() - 6);
    connect(withhold_btn, &QPushButton::clicked, this, [this] {
        if (shot_.id) {
            emit withhold_requested(*shot_.id);
        }
    });
    review_label->hide();
    withhold_btn->hide();

    auto* info = new QFrame(this);
    info->setObjectName(QStringLiteral("card_info"));
    auto* info_column = new QVBoxLayout(info);
    info_column->setContentsMargins(12, 10, 12, 10);
    info_column->setSpacing(2);

    const std::optional<QDateTime> time = shot_capture_time(shot_);
    const QLocale c_locale = QLocale::c();
    auto* first_line = new QHBoxLayout();
    time_label = new QLabel(time ? c_locale.toString(*time, QStringLiteral("hh:mm AP"))
                                 : QStringLiteral("--:--"),
                            info);
    time_label->setTextFormat(Qt::PlainText);
    time_label->setObjectName(QStringLiteral("card_time"));
    first_line->addWidget(time_label);
    first_line->addStretch();
    date_label =
        new QLabel(time ? c_locale.toString(*time, QStringLiteral("MMM dd")) : QString(), info);
    date_label->setTextFormat(Qt::PlainText);
    date_label->setObjectName(QStringLiteral("card_date"));
    first_line->addWidget(date_label);
    info_column->addLayout(first_line);

    // Window titles come from any program on the desktop: plain text, elided
    // to the card, the full title (and its app) in the tooltip.
    const QString title = plain_text::shown(shot_window_title(shot_));
    const QString app = shot_window_app(shot_);
    title_label = ElidedLabel::for_outside_text(elide_title(title), info);
    title_label->setObjectName(QStringLiteral("card_title"));
    title_label->setAccessibleName(title);
    info_column->addWidget(title_label);
    column->addWidget(info);

    // Each outside text is isolated from the texts it sits between.
    const QString described = app.isEmpty() ? plain_text::isolated(title)
                                            : plain_text::isolated(title) % QStringLiteral(" — ") %
                                                  plain_text::isolated(app);
    setToolTip(plain_text::tool_tip(described));
    title_label->setToolTip(toolTip());
    setAccessibleName(
        tr("Screenshot %1 %2: %3").arg(time_label->text(), date_label->text(), described));
}

void ModernScreenshotCard::set_waiting(std::optional<qint64> seconds_left)
{
    if (seconds_left) {
        review_label->setText(ScreenshotReview::countdown_text(*seconds_left));
        review_label->adjustSize();
        withhold_btn->setAccessibleDescription(review_label->text());
    }
    review_label->setVisible(seconds_left.has_value());
    withhold_btn->setVisible(seconds_left.has_value());
}

void ModernScreenshotCard::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    QPointer<ScreenshotsView> gallery;
    for (QWidget* w = parentWidget(); w && !gallery; w = w->parentWidget()) {
        gallery = qobject_cast<ScreenshotsView*>(w);
    }
    // The viewer runs a modal loop, and a delete from it rebuilds the grid.
    // Opening it from the event loop rather than from inside this press keeps
    // the card off the stack while it is replaced.
    QPointer<QWidget> parent = window();
    QMetaObject::invokeMethod(
        parent.data(),
        [shot = shot_, gallery, parent] { open_viewer(shot, parent.data(), gallery); },
        Qt::QueuedConnection);
}

#include "ui/gallery/screenshot_viewer.h"

#include "ui/widgets/drag_to_move.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/translucent_window.h"

#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ScreenshotViewer::ScreenshotViewer(const QPixmap& pixmap, const QString& title, QWidget* parent,
                                   std::optional<ViewerDetails> details, DeleteAction delete_action)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      delete_action_(std::move(delete_action))
{
    new DragToMove(this);
    setWindowTitle(plain_text::shown(title));
    setMinimumSize(900, 700);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);

    auto* lightbox = new QFrame(this);
    lightbox->setObjectName(QStringLiteral("Lightbox"));
    lightbox->setStyleSheet(QStringLiteral(
        "QFrame#Lightbox { background-color: #091E42; border-radius: 8px;"
        " border: 1px solid #253858; }"
        "QFrame#viewer_header { background-color: #091E42; border: none;"
        " border-bottom: 1px solid #253858; }"
        "QFrame#viewer_footer { background-color: #172B4D; border: none;"
        " border-top: 1px solid #253858; }"
        "QLabel#viewer_title { color: white; font-weight: bold; font-size: 14px;"
        " background: transparent; border: none; }"
        "QLabel#viewer_footer_text { color: #B3D4FF; font-size: 13px; background: transparent;"
        " border: none; }"
        "QPushButton#viewer_close { color: #A5ADBA; font-size: 16px; border: none;"
        " background: transparent; }"
        "QPushButton#viewer_close:hover { color: white; }"
        "QPushButton#viewer_zoom { color: #A5ADBA; font-size: 13px; font-weight: bold;"
        " border: none; background: transparent; }"
        "QPushButton#viewer_zoom:hover, QPushButton#viewer_zoom:checked { color: white; }"
        "QPushButton#viewer_close:focus, QPushButton#viewer_zoom:focus,"
        " QPushButton#viewer_delete:focus { border: 1px solid #4C9AFF; border-radius: 4px; }"
        "QPushButton#viewer_delete { color: #FF5630; font-size: 18px; border: none;"
        " background: transparent; }"
        "QPushButton#viewer_delete:hover { color: #FF8F73; }"
        "QScrollArea#viewer_body, QWidget#viewer_image { background: transparent; border: none; "
        "}"));
    auto* shadow = new QGraphicsDropShadowEffect(lightbox);
    shadow->setBlurRadius(30);
    shadow->setOffset(0, 5);
    shadow->setColor(QColor(0, 0, 0, 100));
    lightbox->setGraphicsEffect(shadow);
    outer->addWidget(lightbox);
    make_translucent_or_masked(*this, *lightbox, 8);

    auto* column = new QVBoxLayout(lightbox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QFrame(lightbox);
    header->setObjectName(QStringLiteral("viewer_header"));
    header->setFixedHeight(50);
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(20, 0, 20, 0);
    title_label = ElidedLabel::for_outside_text(title, header);
    title_label->setObjectName(QStringLiteral("viewer_title"));
    header_row->addWidget(title_label, 1);
    zoom_btn = new QPushButton(QStringLiteral("1:1"), header);
    zoom_btn->setObjectName(QStringLiteral("viewer_zoom"));
    zoom_btn->setCheckable(true);
    zoom_btn->setFixedSize(40, 30);
    zoom_btn->setCursor(Qt::PointingHandCursor);
    zoom_btn->setToolTip(tr("Actual size"));
    zoom_btn->setAccessibleName(tr("Show at actual size"));
    connect(zoom_btn, &QPushButton::toggled, this, &ScreenshotViewer::set_actual_size);
    header_row->addWidget(zoom_btn);
    close_btn = new QPushButton(QStringLiteral("✕"), header);
    close_btn->setObjectName(QStringLiteral("viewer_close"));
    close_btn->setFixedSize(30, 30);
    close_btn->setCursor(Qt::PointingHandCursor);
    close_btn->setAccessibleName(tr("Close viewer"));
    connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
    header_row->addWidget(close_btn);
    column->addWidget(header);

    scroll_area = new QScrollArea(lightbox);
    scroll_area->setObjectName(QStringLiteral("viewer_body"));
    scroll_area->setFrameShape(QFrame::NoFrame);
    scroll_area->setWidgetResizable(true);
    scroll_area->viewport()->setAutoFillBackground(false);
    image_label = new QLabel();
    image_label->setTextFormat(Qt::PlainText);
    image_label->setObjectName(QStringLiteral("viewer_image"));
    image_label->setAlignment(Qt::AlignCenter);
    image_label->setAutoFillBackground(false);
    image_label->setAccessibleName(tr("Screenshot"));
    scroll_area->setWidget(image_label);
    column->addWidget(scroll_area, 1);

    if (details) {
        auto* footer = new QFrame(lightbox);
        footer->setObjectName(QStringLiteral("viewer_footer"));
        footer->setFixedHeight(60);
        auto* footer_row = new QHBoxLayout(footer);
        footer_row->setContentsMargins(20, 0, 20, 0);
        footer_label =
            plain_text::label(tr("Captured: %1 | Activity: Mouse: %2, Keyboard: %3")
                                  .arg(details->captured, QString::number(details->mouse),
                                       QString::number(details->keyboard)),
                              footer);
        footer_label->setObjectName(QStringLiteral("viewer_footer_text"));
        image_label->setAccessibleName(tr("Screenshot captured %1").arg(details->captured));
        footer_row->addWidget(footer_label);
        footer_row->addStretch();
        if (delete_action_) {
            delete_btn = new QPushButton(QStringLiteral("🗑"), footer);
            delete_btn->setObjectName(QStringLiteral("viewer_delete"));
            delete_btn->setFixedSize(30, 30);
            delete_btn->setCursor(Qt::PointingHandCursor);
            delete_btn->setToolTip(tr("Delete Screenshot"));
            delete_btn->setAccessibleName(tr("Delete Screenshot"));
            connect(delete_btn, &QPushButton::clicked, this, [this] { delete_action_(*this); });
            footer_row->addWidget(delete_btn);
        }
        column->addWidget(footer);
    }
    pixmap_ = pixmap;
    scroll_area->viewport()->installEventFilter(this);
    show_image();
    close_btn->setFocus();
}

void ScreenshotViewer::set_pixmap(const QPixmap& pixmap)
{
    pixmap_ = pixmap;
    show_image();
}

void ScreenshotViewer::set_actual_size(bool actual)
{
    actual_size_ = actual;
    if (zoom_btn->isChecked() != actual) {
        zoom_btn->setChecked(actual);
    }
    show_image();
}

bool ScreenshotViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The body's size is known only once its scroll area has been laid out.
    if (watched == scroll_area->viewport() && event->type() == QEvent::Resize) {
        show_image();
    }
    return QDialog::eventFilter(watched, event);
}

void ScreenshotViewer::show_image()
{
    if (!image_label) {
        return;
    }
    if (actual_size_ || pixmap_.isNull()) {
        image_label->setPixmap(pixmap_); // natural size: a large image scrolls
        return;
    }
    // Fitted: the whole image in the body, sharp on high-density screens.
    const qreal ratio = devicePixelRatioF();
    const QSize room = scroll_area->viewport()->size() * ratio;
    if (room.isEmpty()) {
        return;
    }
    QPixmap fitted = pixmap_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    image_label->setPixmap(fitted);
}

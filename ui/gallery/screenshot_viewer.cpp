#include "ui/gallery/screenshot_viewer.h"

#include "ui/widgets/drag_to_move.h"

#include <QColor>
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
    setWindowTitle(title);
    setAttribute(Qt::WA_TranslucentBackground);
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

    auto* column = new QVBoxLayout(lightbox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QFrame(lightbox);
    header->setObjectName(QStringLiteral("viewer_header"));
    header->setFixedHeight(50);
    auto* header_row = new QHBoxLayout(header);
    header_row->setContentsMargins(20, 0, 20, 0);
    title_label = new QLabel(title, header);
    title_label->setObjectName(QStringLiteral("viewer_title"));
    header_row->addWidget(title_label);
    header_row->addStretch();
    close_btn = new QPushButton(QStringLiteral("✕"), header);
    close_btn->setObjectName(QStringLiteral("viewer_close"));
    close_btn->setFixedSize(30, 30);
    close_btn->setCursor(Qt::PointingHandCursor);
    close_btn->setAccessibleName(QStringLiteral("Close viewer"));
    connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
    header_row->addWidget(close_btn);
    column->addWidget(header);

    scroll_area = new QScrollArea(lightbox);
    scroll_area->setObjectName(QStringLiteral("viewer_body"));
    scroll_area->setFrameShape(QFrame::NoFrame);
    scroll_area->setWidgetResizable(true);
    scroll_area->viewport()->setAutoFillBackground(false);
    image_label = new QLabel();
    image_label->setObjectName(QStringLiteral("viewer_image"));
    image_label->setAlignment(Qt::AlignCenter);
    image_label->setAutoFillBackground(false);
    image_label->setPixmap(pixmap); // natural size: a large image scrolls
    scroll_area->setWidget(image_label);
    column->addWidget(scroll_area, 1);

    if (details) {
        auto* footer = new QFrame(lightbox);
        footer->setObjectName(QStringLiteral("viewer_footer"));
        footer->setFixedHeight(60);
        auto* footer_row = new QHBoxLayout(footer);
        footer_row->setContentsMargins(20, 0, 20, 0);
        footer_label = new QLabel(QStringLiteral("Captured: %1 | Activity: Mouse: %2, Keyboard: %3")
                                      .arg(details->captured, QString::number(details->mouse),
                                           QString::number(details->keyboard)),
                                  footer);
        footer_label->setObjectName(QStringLiteral("viewer_footer_text"));
        footer_row->addWidget(footer_label);
        footer_row->addStretch();
        if (delete_action_) {
            delete_btn = new QPushButton(QStringLiteral("🗑"), footer);
            delete_btn->setObjectName(QStringLiteral("viewer_delete"));
            delete_btn->setFixedSize(30, 30);
            delete_btn->setCursor(Qt::PointingHandCursor);
            delete_btn->setToolTip(QStringLiteral("Delete Screenshot"));
            delete_btn->setAccessibleName(QStringLiteral("Delete Screenshot"));
            connect(delete_btn, &QPushButton::clicked, this, [this] { delete_action_(*this); });
            footer_row->addWidget(delete_btn);
        }
        column->addWidget(footer);
    }
}

#include "ui/window/review_notice.h"

#include "ui/theme/theme.h"
#include "ui/tracking/screenshot_review.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize thumbnail_size{160, 90};

} // namespace

ReviewNotice::ReviewNotice(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Shown over the user's work, never taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("review_notice"));
    // Its own title: window lists and tools that look for the main window by
    // its title must not take the notice for it.
    setWindowTitle(tr("Screenshot review"));
    setAccessibleName(tr("Screenshot waiting to be sent"));
    setStyleSheet(QStringLiteral("#review_notice { background-color: white;"
                                 " border: 1px solid %1; border-radius: 8px; }")
                      .arg(theme::border));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    thumbnail_label = new QLabel(this);
    thumbnail_label->setFixedSize(thumbnail_size);
    thumbnail_label->setAccessibleName(tr("Screenshot waiting to be sent"));
    row->addWidget(thumbnail_label);

    auto* column = new QVBoxLayout();
    auto* title = new QLabel(tr("New screenshot"), this);
    title->setStyleSheet(
        QStringLiteral("QLabel { font-weight: 600; color: %1; }").arg(theme::text_primary));
    column->addWidget(title);
    countdown_label = new QLabel(this);
    countdown_label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(theme::text_muted));
    column->addWidget(countdown_label);
    withhold_button = new QPushButton(tr("Withhold"), this);
    withhold_button->setAccessibleName(tr("Withhold this screenshot"));
    withhold_button->setFocusPolicy(Qt::StrongFocus);
    withhold_button->setCursor(Qt::PointingHandCursor);
    connect(withhold_button, &QPushButton::clicked, this,
            [this] { emit withhold_requested(row_id_); });
    column->addWidget(withhold_button);
    column->addStretch();
    row->addLayout(column);
}

void ReviewNotice::show_shot(qint64 row_id, const QByteArray& image, qint64 seconds_left)
{
    if (row_id != row_id_ || thumbnail_label->pixmap(Qt::ReturnByValue).isNull()) {
        row_id_ = row_id;
        const QImage picture = QImage::fromData(image, "JPEG");
        thumbnail_label->setPixmap(QPixmap::fromImage(
            picture.scaled(thumbnail_size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    const QString countdown = ScreenshotReview::countdown_text(seconds_left);
    countdown_label->setText(countdown);
    withhold_button->setAccessibleDescription(countdown);
    if (!isVisible()) {
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.right() - width() - 16, area.bottom() - height() - 16);
        }
        show();
    }
}

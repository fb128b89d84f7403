#include "ui/window/tray_status.h"

#include "core/clock.h"
#include "ui/desktop/desktop_services.h"
#include "ui/theme/theme.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr int icon_size = 32;
const QColor recording_red(0xE5, 0x39, 0x35);

} // namespace

TrayStatus::TrayStatus(QWidget& window) : QObject(&window), window_(window)
{
    tray_ = new QSystemTrayIcon(this);
    tray_->setIcon(QIcon(QPixmap::fromImage(draw_image(false))));

    auto* menu = new QMenu(&window_);
    QAction* show_action = menu->addAction(tr("Show"));
    connect(show_action, &QAction::triggered, this, &TrayStatus::restore_window);
    menu->addSeparator();
    QAction* quit_action = menu->addAction(tr("Quit"));
    connect(quit_action, &QAction::triggered, this, &TrayStatus::quit_requested);
    tray_->setContextMenu(menu);

    connect(tray_, &QSystemTrayIcon::activated, this, &TrayStatus::activated);
    update_tooltip();
}

QImage TrayStatus::draw_image(bool recording)
{
    // Drawn here so that no file is needed.
    QImage image(icon_size, icon_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(theme::brand));
    painter.drawEllipse(0, 0, icon_size, icon_size);
    QPainterPath triangle;
    triangle.moveTo(11, 8);
    triangle.lineTo(24, 16);
    triangle.lineTo(11, 24);
    triangle.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(triangle);
    if (recording) {
        // A white ring keeps the dot apart from the disc at tray sizes.
        painter.setBrush(Qt::white);
        painter.drawEllipse(18, 18, 14, 14);
        painter.setBrush(recording_red);
        painter.drawEllipse(20, 20, 10, 10);
    }
    painter.end();
    return image;
}

QString TrayStatus::tooltip_text(const std::optional<Recording>& recording, const QString& sync)
{
    if (!recording) {
        return tr("Not tracking \u00B7 %1").arg(sync);
    }
    const qint64 minutes = std::max<qint64>(0, recording->elapsed_seconds) / 60;
    return tr("Tracking %1 \u00B7 %2:%3 \u00B7 %4")

        .arg(recording->task)
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(sync);
}

void TrayStatus::show_recording(const std::optional<Recording>& recording)
{
    recording_ = recording;
    if (icon_recording_ != recording.has_value()) {
        icon_recording_ = recording.has_value();
        tray_->setIcon(QIcon(QPixmap::fromImage(draw_image(icon_recording_))));
    }
    update_tooltip();
}

void TrayStatus::show_sync_state(const QString& text)
{
    sync_text_ = text;
    update_tooltip();
}

void TrayStatus::update_tooltip()
{
    // The same tooltip again would still go out to the tray host.
    const QString tip = tooltip_text(recording_, sync_text_);
    if (tray_->toolTip() != tip) {
        tray_->setToolTip(tip);
    }
}

void TrayStatus::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick) {
        last_trigger_.reset();
        restore_window();
        return;
    }
    if (reason != QSystemTrayIcon::Trigger) {
        return;
    }
    const QDateTime now = agent_clock::now_utc();
    if (last_trigger_) {
        const qint64 since = last_trigger_->msecsTo(now);
        if (since >= 0 && since <= QApplication::doubleClickInterval()) {
            last_trigger_.reset();
            restore_window();
            return;
        }
    }
    last_trigger_ = now;
}

void TrayStatus::restore_window()
{
    desktop().bring_window_to_front(&window_);
}

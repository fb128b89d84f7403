#include "ui/widgets/screen_fit.h"

#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// What a window manager typically adds around a window: a title bar and thin
// borders. The real frame is known only once the window is mapped.
constexpr int frame_width = 8;
constexpr int frame_height = 40;

} // namespace

void fit_on_screen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize room =
        (available.size() - QSize(frame_width, frame_height)).expandedTo(QSize(200, 200));
    window.setMinimumSize(window.minimumSize().boundedTo(room));
    window.resize(window.size().boundedTo(room));

    const QSize outer = window.size() + QSize(frame_width, frame_height);
    const int x = available.left() + std::max(0, (available.width() - outer.width()) / 2);
    const int y = available.top() + std::max(0, (available.height() - outer.height()) / 2);
    window.move(x, y);
}

#pragma once

#include <functional>
#include <optional>
#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;

// What the viewer's footer shows about a screenshot.
struct ViewerDetails {
    QString captured; // e.g. "09:05 PM, Jan 02", or "Unknown"
    qint64 mouse = 0;
    qint64 keyboard = 0;
};

// Dark, frameless lightbox that shows a screenshot fitted to its window (or,
// toggled, at its natural size in a scroll area), with the capture time, the
// activity counts and, when given, a delete button. Dragged by its surface.
class ScreenshotViewer final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenshotViewer)

public:
    using DeleteAction = std::function<void(ScreenshotViewer& viewer)>;

    ScreenshotViewer(const QPixmap& pixmap, const QString& title, QWidget* parent = nullptr,
                     std::optional<ViewerDetails> details = std::nullopt,
                     DeleteAction delete_action = {});

    // Replaces the image shown (e.g. the full image once it has arrived).
    void set_pixmap(const QPixmap& pixmap);
    // The image shown, before it is fitted to the window.
    const QPixmap& pixmap() const { return pixmap_; }
    // Fitted to the window (the default) or at natural size.
    void set_actual_size(bool actual);
    bool actual_size() const { return actual_size_; }

    QLabel* title_label = nullptr;
    QLabel* image_label = nullptr;
    QScrollArea* scroll_area = nullptr;
    QPushButton* close_btn = nullptr;
    QPushButton* zoom_btn = nullptr;   // toggles fitted / natural size
    QLabel* footer_label = nullptr;    // absent without details
    QPushButton* delete_btn = nullptr; // absent without details or delete action

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_image();

    DeleteAction delete_action_;
    QPixmap pixmap_;
    bool actual_size_ = false;
};

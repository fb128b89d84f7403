#pragma once

#include <optional>
#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QWidget;

// The tray icon of the main window: drawn with a red recording mark while a
// session runs, its tooltip saying what is recorded and where the data
// stands, its menu ("Show", "Quit") and its activations bringing the window
// back to the front.
class TrayStatus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayStatus)

public:
    // What the running session records: its task and its seconds so far.
    struct Recording {
        QString task;
        qint64 elapsed_seconds = 0;
    };

    explicit TrayStatus(QWidget& window);

    QSystemTrayIcon* icon() const { return tray_; }

    // The session state (nullopt: not tracking); redraws only on a change.
    void show_recording(const std::optional<Recording>& recording);
    // The sync-state line's text, repeated in the tooltip.
    void show_sync_state(const QString& text);

    // The tray picture: the brand disc with its play mark, and the red dot
    // in the lower right while recording.
    static QImage draw_image(bool recording);
    // "Tracking <task> · 01:23 · <sync>" (hours and minutes) or
    // "Not tracking · <sync>".
    static QString tooltip_text(const std::optional<Recording>& recording, const QString& sync);

    // A double click, or two activations within the double-click interval
    // (what StatusNotifierItem hosts send for one), brings the window back.
    void activated(QSystemTrayIcon::ActivationReason reason);
    // Un-minimizes, shows, raises and activates the window.
    void restore_window();

signals:
    void quit_requested();

private:
    void update_tooltip();

    QWidget& window_;
    QSystemTrayIcon* tray_ = nullptr;
    std::optional<Recording> recording_;
    bool icon_recording_ = false;
    QString sync_text_;
    std::optional<QDateTime> last_trigger_;
};

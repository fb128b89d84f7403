#pragma once

#include "platform/platform_probes.h"

#include <QJsonObject>
#include <QString>
#include <vector>

// Keeps one screenshot's metadata small whatever the desktop's windows are
// called and however many there are: every text taken from a window at most
// max_text_bytes of UTF-8, and the whole record, as the compact JSON that is
// stored and uploaded, at most max_json_bytes.
class ScreenshotMetadata final {
public:
    static constexpr int max_text_bytes = 1024;
    static constexpr int max_json_bytes = 64 * 1024;
    static inline const QString truncated_member = QStringLiteral("open_windows_truncated");

    // `text` itself when its UTF-8 fits max_text_bytes; otherwise its longest
    // start that fits together with a closing "…", cut between characters.
    static QString capped_text(const QString& text);
    // The window description {title, app}, both texts capped.
    static QJsonObject window_entry(const WindowDescription& window);
    // Sets `open_windows` of `meta` to `windows`, in their order, as many as
    // fit with the rest of `meta` in max_json_bytes. When some are left out,
    // `open_windows_truncated` says how many.
    static void set_open_windows(QJsonObject& meta, const std::vector<WindowDescription>& windows);
    // The size of `meta` as compact JSON.
    static int json_bytes(const QJsonObject& meta);
};

#include "store/capture/screenshot_metadata.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString ellipsis = QStringLiteral("\u2026");

bool is_continuation_byte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The bytes one more element adds to a JSON array that holds `count`.
int element_bytes(const QJsonObject& element, int count)
{
    return ScreenshotMetadata::json_bytes(element) + (count > 0 ? 1 : 0);
}

} // namespace

QString ScreenshotMetadata::capped_text(const QString& text)
{
    // At most 4 bytes a character: shorter texts need no encoding to check.
    if (text.size() * 4 <= max_text_bytes) {
        return text;
    }
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= max_text_bytes) {
        return text;
    }
    int end = max_text_bytes - ellipsis.toUtf8().size();
    // Back to the first byte of the character the cut would split.
    while (end > 0 && is_continuation_byte(utf8.at(end))) {
        --end;
    }
    return QString::fromUtf8(utf8.constData(), end) + ellipsis;
}

QJsonObject ScreenshotMetadata::window_entry(const WindowDescription& window)
{
    return {{QStringLiteral("title"), capped_text(QString::fromStdString(window.title))},
            {QStringLiteral("app"), capped_text(QString::fromStdString(window.app))}};
}

void ScreenshotMetadata::set_open_windows(QJsonObject& meta,
                                          const std::vector<WindowDescription>& windows)
{
    meta.remove(truncated_member);
    meta[QStringLiteral("open_windows")] = QJsonArray();
    const int base = json_bytes(meta);
    std::vector<QJsonObject> entries;
    entries.reserve(windows.size());
    qint64 all = base;
    for (const WindowDescription& window : windows) {
        entries.push_back(window_entry(window));
        all += json_bytes(entries.back()) + (entries.size() > 1 ? 1 : 0);
    }

    QJsonArray kept;
    if (all <= max_json_bytes) {
        for (const QJsonObject& entry : entries) {
            kept.append(entry);
        }
    } else {
        // Room for the count of those left out, after a comma; its digits
        // are at most those of the whole list's length.
        const QJsonObject count_only{{truncated_member, static_cast<qint64>(windows.size())}};
        const int room = max_json_bytes - (json_bytes(count_only) - 2 + 1);
        qint64 size = base;
        for (const QJsonObject& entry : entries) {
            size += element_bytes(entry, kept.size());
            if (size > room) {
                break;
            }
            kept.append(entry);
        }
        meta[truncated_member] = static_cast<qint64>(entries.size()) - kept.size();
    }
    meta[QStringLiteral("open_windows")] = kept;
}

int ScreenshotMetadata::json_bytes(const QJsonObject& meta)
{
    return QJsonDocument(meta).toJson(QJsonDocument::Compact).size();
}

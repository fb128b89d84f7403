#pragma once

#include <ctime>
#include <QImage>
#include <QString>

// The file the screenshot portal answered with, checked before it is read
// and removed only once it proved to be the screenshot: any bus client may
// answer in the portal's place, naming any file of the user's.
class PortalFile final {
public:
    struct Read {
        QImage image; // null on refusal
        QString error;
    };

    // Reads the image at `path` (absolute, plain: see PortalAnswer) and then
    // removes the file, when every name on the way is a real folder (no
    // symbolic link), the file is a regular one of this user's with one name,
    // last modified at or after `requested_at` (wall-clock seconds of the
    // request), and an image whose header gives a size within
    // max_side × max_side. Anything else is refused and the file is left
    // untouched.
    static Read take(const QString& path, std::time_t requested_at);

    // Widest and tallest screen the agent accepts; a larger header is
    // refused before any pixel memory is allocated.
    static constexpr int max_side = 16384;
    // Largest file read at all.
    static constexpr qint64 max_bytes = 256LL * 1024 * 1024;
};

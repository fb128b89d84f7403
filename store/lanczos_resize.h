#pragma once

#include <QImage>
#include <QSize>

// Lanczos-3 resampling of 32-bit RGB images (zimg), one thread.
class LanczosResize final {
public:
    // The largest size with the aspect ratio of `source` that fits within
    // `limit`; `source` itself when it already fits (never enlarges).
    static QSize fit_within(QSize source, QSize limit);

    // `image` resampled to `target` as Format_RGB32; alpha is dropped.
    // Throws std::runtime_error when zimg fails.
    static QImage resize(const QImage& image, QSize target);
};

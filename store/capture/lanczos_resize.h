#pragma once

#include <functional>
#include <QImage>
#include <QSize>

// Lanczos-3 resampling of 32-bit RGB images (zimg), one thread. Each thread
// keeps the set-up and buffers of its last pair of sizes.
class LanczosResize final {
public:
    // Receives one row of `target.width()` 0xffRRGGBB pixels, valid only
    // during the call.
    using RowSink = std::function<void(const QRgb* row)>;

    // The largest size with the aspect ratio of `source` that fits within
    // `limit`; `source` itself when it already fits (never enlarges).
    static QSize fit_within(QSize source, QSize limit);

    // `image` resampled to `target` as Format_RGB32; alpha is dropped.
    // Throws std::runtime_error when zimg fails.
    static QImage resize(const QImage& image, QSize target);

    // The same pixels as resize(), handed to `sink` row by row, top to
    // bottom. They are made in a buffer the thread keeps for its next call
    // of the same sizes, so a resize every few minutes faults in no fresh
    // pages. An exception from `sink` ends the call and reaches the caller;
    // `sink` must not resize itself.
    static void resize_rows(const QImage& image, QSize target, const RowSink& sink);
};

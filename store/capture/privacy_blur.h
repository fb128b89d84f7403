#pragma once

#include <functional>
#include <QImage>
#include <QSize>

// Blurs a screen image on its way to the encoder, strongly enough that text
// of ordinary size cannot be read while the screen's layout (windows, panels,
// blocks of text) stays visible. Cheap at any screen size: the source is
// averaged once into cells of `cell_pixels` target pixels, the small image is
// box-blurred three times (close to a Gaussian), and the target rows are
// interpolated from it as they are written.
class PrivacyBlur final {
public:
    using RowSink = std::function<void(const QRgb* row)>;

    // Target pixels per cell of the reduced image.
    static constexpr int cell_pixels = 6;

    // Calls `sink` with each row of `image` scaled to `target` and blurred,
    // top to bottom; a row is valid until the call returns. Throws
    // std::runtime_error for an empty image or target.
    static void blur_rows(const QImage& image, QSize target, const RowSink& sink);
    // blur_rows into an image of `target` size.
    static QImage blurred(const QImage& image, QSize target);
};

#pragma once

#include <QByteArray>
#include <QImage>

// Baseline JPEG encoding with optimised Huffman tables (libjpeg-turbo).
class JpegEncoder final {
public:
    // Encodes the colour channels of `image` (any alpha is dropped) at
    // `quality` (1..100). 32-bit RGB images are fed to the encoder as they
    // lie in memory, without a copy. Throws std::runtime_error on failure.
    static QByteArray encode(const QImage& image, int quality);
};

#pragma once

#include <memory>
#include <QByteArray>
#include <QImage>
#include <QSize>

// Baseline JPEG encoding with optimised Huffman tables (libjpeg-turbo).
//
// Either a whole image at once (encode), or row by row as the rows are made:
// construct, write_row() every row top to bottom, then finish(). Every step
// throws std::runtime_error on failure.
class JpegEncoder final {
public:
    // A `size` image of 32-bit 0xffRRGGBB rows at `quality` (1..100).
    JpegEncoder(QSize size, int quality);
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // The next row, `size.width()` pixels; the encoder reads it before it
    // returns. Alpha is dropped.
    void write_row(const QRgb* row);

    // The file; every row must have been written.
    QByteArray finish();

    // Encodes the colour channels of `image` (any alpha is dropped) at
    // `quality`. 32-bit RGB images are fed to the encoder as they lie in
    // memory, without a copy.
    static QByteArray encode(const QImage& image, int quality);

    struct State;

private:
    JpegEncoder(QSize size, int quality, bool packed_rgb);
    void write_rows(const unsigned char* first, std::ptrdiff_t stride, int count);

    std::unique_ptr<State> state_;
};

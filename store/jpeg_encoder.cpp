#include "store/jpeg_encoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; it
// jumps back to encode_rows, which has no objects with destructors in scope.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void on_error_exit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

struct EncodeJob {
    const unsigned char* pixels;
    std::ptrdiff_t stride;
    unsigned width;
    unsigned height;
    J_COLOR_SPACE layout;
    int components;
    int quality;
    unsigned char* out = nullptr; // malloc'ed by libjpeg's memory destination
    unsigned long out_size = 0;
    char error[JMSG_LENGTH_MAX] = {};
};

// Plain C-style body: only trivially destructible locals, so longjmp is safe.
bool encode_rows(EncodeJob& job)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = on_error_exit;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        std::snprintf(job.error, sizeof job.error, "%s", err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.out, &job.out_size);
    cinfo.image_width = job.width;
    cinfo.image_height = job.height;
    cinfo.input_components = job.components;
    cinfo.in_color_space = job.layout;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job.quality, TRUE); // TRUE: baseline quantisation tables
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job.pixels + job.stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QByteArray JpegEncoder::encode(const QImage& image, int quality)
{
    if (image.isNull()) {
        throw std::runtime_error("empty image");
    }
    QImage pixels = image;
    J_COLOR_SPACE layout;
    int components;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        // 0xAARRGGBB words: B, G, R, X bytes on little-endian machines.
        layout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        components = 4;
        break;
    case QImage::Format_RGB888:
        layout = JCS_RGB;
        components = 3;
        break;
    default:
        pixels = image.convertToFormat(QImage::Format_RGB888);
        layout = JCS_RGB;
        components = 3;
        break;
    }

    EncodeJob job{pixels.constBits(),
                  pixels.bytesPerLine(),
                  static_cast<unsigned>(pixels.width()),
                  static_cast<unsigned>(pixels.height()),
                  layout,
                  components,
                  std::clamp(quality, 1, 100)};
    const bool ok = encode_rows(job);
    QByteArray bytes;
    if (ok && job.out) {
        bytes = QByteArray(reinterpret_cast<const char*>(job.out), static_cast<int>(job.out_size));
    }
    std::free(job.out);
    if (!ok) {
        throw std::runtime_error(std::string("JPEG encoding failed: ") + job.error);
    }
    return bytes;
}

#include "store/capture/jpeg_encoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

// libjpeg reports fatal errors through error_exit, which must not return; it
// jumps back into guarded(), whose frame and the step's own hold nothing
// with a destructor.
struct JpegEncoder::State {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;
    bool failed = false;
    unsigned char* out = nullptr; // malloc'ed by libjpeg's memory destination
    unsigned long out_size = 0;

    ~State()
    {
        if (created) {
            jpeg_destroy_compress(&cinfo);
        }
        std::free(out);
    }
};

namespace {

void on_error_exit(j_common_ptr cinfo)
{
    auto* state = static_cast<JpegEncoder::State*>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, state->message);
    std::longjmp(state->jump, 1);
}

// Runs one libjpeg step; false when libjpeg failed in it.
template <typename Step> bool guarded(JpegEncoder::State& state, Step step)
{
    if (setjmp(state.jump)) {
        return false;
    }
    step();
    return true;
}

[[noreturn]] void fail(JpegEncoder::State& state, const char* why)
{
    if (!state.failed) {
        std::snprintf(state.message, sizeof state.message, "%s", why);
        state.failed = true;
    }
    throw std::runtime_error(std::string("JPEG encoding failed: ") + state.message);
}

// An encoder that failed once, or finished, takes no further step.
void check(JpegEncoder::State& state, bool ok)
{
    if (!ok) {
        state.failed = true;
    }
    if (state.failed) {
        fail(state, "");
    }
}

} // namespace

JpegEncoder::JpegEncoder(QSize size, int quality) : JpegEncoder(size, quality, false) {}

JpegEncoder::JpegEncoder(QSize size, int quality, bool packed_rgb) : state_(new State)
{
    if (size.isEmpty()) {
        throw std::runtime_error("empty image");
    }
    State& s = *state_;
    s.cinfo.err = jpeg_std_error(&s.err);
    s.err.error_exit = on_error_exit;
    s.cinfo.client_data = &s;
    check(s, guarded(s, [&] {
              jpeg_create_compress(&s.cinfo);
              s.created = true;
              jpeg_mem_dest(&s.cinfo, &s.out, &s.out_size);
              s.cinfo.image_width = static_cast<JDIMENSION>(size.width());
              s.cinfo.image_height = static_cast<JDIMENSION>(size.height());
              if (packed_rgb) {
                  s.cinfo.input_components = 3;
                  s.cinfo.in_color_space = JCS_RGB;
              } else {
                  // 0xAARRGGBB words: B, G, R, X bytes on little-endian machines.
                  s.cinfo.input_components = 4;
                  s.cinfo.in_color_space =
                      Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
              }
              jpeg_set_defaults(&s.cinfo);
              // TRUE: baseline quantisation tables.
              jpeg_set_quality(&s.cinfo, std::clamp(quality, 1, 100), TRUE);
              s.cinfo.optimize_coding = TRUE;
              jpeg_start_compress(&s.cinfo, TRUE);
          }));
}

JpegEncoder::~JpegEncoder() = default;

void JpegEncoder::write_row(const QRgb* row)
{
    write_rows(reinterpret_cast<const unsigned char*>(row), 0, 1);
}

void JpegEncoder::write_rows(const unsigned char* first, std::ptrdiff_t stride, int count)
{
    State& s = *state_;
    check(s, true);
    if (s.cinfo.next_scanline + static_cast<JDIMENSION>(count) > s.cinfo.image_height) {
        fail(s, "more rows than the image has");
    }
    check(s, guarded(s, [&] {
              for (int i = 0; i < count; ++i) {
                  JSAMPROW row = const_cast<JSAMPROW>(first + stride * i);
                  jpeg_write_scanlines(&s.cinfo, &row, 1);
              }
          }));
}

QByteArray JpegEncoder::finish()
{
    State& s = *state_;
    check(s, true);
    if (s.cinfo.next_scanline != s.cinfo.image_height) {
        fail(s, "rows missing");
    }
    check(s, guarded(s, [&] { jpeg_finish_compress(&s.cinfo); }));
    std::snprintf(s.message, sizeof s.message, "%s", "already finished");
    s.failed = true;
    return QByteArray(reinterpret_cast<const char*>(s.out), static_cast<int>(s.out_size));
}

QByteArray JpegEncoder::encode(const QImage& image, int quality)
{
    if (image.isNull()) {
        throw std::runtime_error("empty image");
    }
    QImage pixels = image;
    bool packed_rgb = false;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    case QImage::Format_RGB888:
        packed_rgb = true;
        break;
    default:
        pixels = image.convertToFormat(QImage::Format_RGB888);
        packed_rgb = true;
        break;
    }
    JpegEncoder encoder(pixels.size(), quality, packed_rgb);
    encoder.write_rows(pixels.constBits(), pixels.bytesPerLine(), pixels.height());
    return encoder.finish();
}

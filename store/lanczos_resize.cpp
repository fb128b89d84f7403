#include "store/lanczos_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <QThreadStorage>
#include <stdexcept>
#include <string>
#include <zimg.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// zimg needs its buffers and strides aligned to the widest vector unit.
constexpr std::size_t buffer_alignment = 64;

std::size_t align_up(std::size_t n)
{
    return (n + buffer_alignment - 1) / buffer_alignment * buffer_alignment;
}

// Aligned operator new rather than std::aligned_alloc, which the Windows C
// runtimes do not have.
struct AlignedFree {
    void operator()(unsigned char* p) const
    {
        ::operator delete (p, std::align_val_t{buffer_alignment});
    }
};
using AlignedBuffer = std::unique_ptr<unsigned char, AlignedFree>;

AlignedBuffer aligned_buffer(std::size_t bytes)
{
    void* p = ::operator new (align_up(std::max<std::size_t>(bytes, 1)),
                              std::align_val_t{buffer_alignment}, std::nothrow);
    if (!p) {
        throw std::runtime_error("out of memory for the resize buffers");
    }
    return AlignedBuffer(static_cast<unsigned char*>(p));
}

[[noreturn]] void throw_zimg_error(const char* what)
{
    char message[256] = {};
    zimg_get_last_error(message, sizeof message);
    throw std::runtime_error(std::string(what) + ": " + message);
}

struct GraphFree {
    void operator()(zimg_filter_graph* g) const { zimg_filter_graph_free(g); }
};

zimg_image_format rgb_format(QSize size)
{
    zimg_image_format format;
    zimg_image_format_default(&format, ZIMG_API_VERSION);
    format.width = static_cast<unsigned>(size.width());
    format.height = static_cast<unsigned>(size.height());
    format.pixel_type = ZIMG_PIXEL_WORD; // 8-bit values in 16-bit words: no depth passes
    format.depth = 8;
    format.color_family = ZIMG_COLOR_RGB;
    format.matrix_coefficients = ZIMG_MATRIX_RGB;
    format.pixel_range = ZIMG_RANGE_FULL;
    return format;
}

// zimg's resizers work on 16-bit (or float) samples; handing it words saves
// the byte-to-word and word-to-byte passes it would add around the resize.
using Sample = std::uint16_t;

// Three planar rings that zimg reads from or writes into.
struct PlaneRing {
    PlaneRing(unsigned width, unsigned height, unsigned lines)
        : stride(align_up(width * sizeof(Sample))), mask(zimg_select_buffer_mask(lines)),
          rows(mask == ZIMG_BUFFER_MAX ? height : std::min(mask + 1, height))
    {
        for (auto& plane : planes) {
            plane = aligned_buffer(stride * rows);
        }
    }
    Sample* row(int plane, unsigned i) const
    {
        return reinterpret_cast<Sample*>(planes[plane].get() +
                                         static_cast<std::size_t>(i & mask) * stride);
    }
    std::size_t stride;
    unsigned mask;
    unsigned rows;
    AlignedBuffer planes[3];
};

// Rows of Format_RGB32 are read and written as whole 0xffRRGGBB words (no
// byte offsets, any byte order), in loops the compiler can vectorise.
struct UnpackContext {
    const QImage* image;
    const PlaneRing* ring;
};

int unpack_bgrx(void* user, unsigned i, unsigned left, unsigned right)
{
    const auto* ctx = static_cast<const UnpackContext*>(user);
    const auto* src =
        reinterpret_cast<const QRgb*>(ctx->image->constScanLine(static_cast<int>(i))) + left;
    Sample* __restrict r = ctx->ring->row(0, i) + left;
    Sample* __restrict g = ctx->ring->row(1, i) + left;
    Sample* __restrict b = ctx->ring->row(2, i) + left;
    unsigned x = 0;
    const unsigned n = right - left;
#if defined(__SSE2__)
    // Eight pixels a step: each channel masked out of two words of four
    // pixels and packed into eight 16-bit samples (values stay below 256,
    // so the signed saturation never bites).
    const __m128i low_byte = _mm_set1_epi32(0xff);
    for (; x + 8 <= n; x += 8) {
        const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 4));
        const auto channel = [&](int shift) {
            return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, shift), low_byte),
                                   _mm_and_si128(_mm_srli_epi32(p1, shift), low_byte));
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + x), channel(16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(g + x), channel(8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b + x), channel(0));
    }
#endif
    for (; x < n; ++x) {
        const QRgb pixel = src[x];
        r[x] = static_cast<Sample>((pixel >> 16) & 0xff);
        g[x] = static_cast<Sample>((pixel >> 8) & 0xff);
        b[x] = static_cast<Sample>(pixel & 0xff);
    }
    return 0;
}

struct PackContext {
    QRgb* pixels; // the result's first row; rows are exactly `width` words apart
    std::size_t width;
    const PlaneRing* ring;
};

int pack_bgrx(void* user, unsigned i, unsigned left, unsigned right)
{
    const auto* ctx = static_cast<const PackContext*>(user);
    QRgb* __restrict dst = ctx->pixels + i * ctx->width + left;
    const Sample* __restrict r = ctx->ring->row(0, i) + left;
    const Sample* __restrict g = ctx->ring->row(1, i) + left;
    const Sample* __restrict b = ctx->ring->row(2, i) + left;
    for (unsigned x = 0, n = right - left; x < n; ++x) {
        // zimg clamps to the 8-bit range already; the min keeps a wrap impossible.
        dst[x] = 0xff000000u | (QRgb{std::min<Sample>(r[x], 255)} << 16) |
                 (QRgb{std::min<Sample>(g[x], 255)} << 8) | QRgb{std::min<Sample>(b[x], 255)};
    }
    return 0;
}

// Building a graph computes every filter coefficient (the screen size rarely
// changes), so each thread keeps the graph of its last pair of sizes.
const zimg_filter_graph* cached_graph(QSize source, QSize target,
                                      const zimg_image_format& src_format,
                                      const zimg_image_format& dst_format)
{
    struct Cache {
        QSize source;
        QSize target;
        std::unique_ptr<zimg_filter_graph, GraphFree> graph;
    };
    // Deleted by Qt when the thread finishes. Not a thread_local: with MinGW's
    // emulated TLS its storage is freed before its destructor runs.
    static QThreadStorage<Cache*> caches;
    if (!caches.hasLocalData()) {
        caches.setLocalData(new Cache);
    }
    Cache& cache = *caches.localData();
    if (!cache.graph || cache.source != source || cache.target != target) {
        zimg_graph_builder_params params;
        zimg_graph_builder_params_default(&params, ZIMG_API_VERSION);
        params.resample_filter = ZIMG_RESIZE_LANCZOS;
        params.filter_param_a = 3; // taps
        params.cpu_type = ZIMG_CPU_AUTO;
        cache.graph.reset(zimg_filter_graph_build(&src_format, &dst_format, &params));
        if (!cache.graph) {
            throw_zimg_error("resize graph");
        }
        cache.source = source;
        cache.target = target;
    }
    return cache.graph.get();
}

} // namespace

QSize LanczosResize::fit_within(QSize source, QSize limit)
{
    if (source.width() <= limit.width() && source.height() <= limit.height()) {
        return source;
    }
    const double scale = std::min(static_cast<double>(limit.width()) / source.width(),
                                  static_cast<double>(limit.height()) / source.height());
    // Round to the nearest pixel, but never past the limit nor below one pixel.
    const int w =
        std::clamp(static_cast<int>(std::lround(source.width() * scale)), 1, limit.width());
    const int h =
        std::clamp(static_cast<int>(std::lround(source.height() * scale)), 1, limit.height());
    return {w, h};
}

QImage LanczosResize::resize(const QImage& image, QSize target)
{
    if (image.isNull() || target.isEmpty()) {
        throw std::runtime_error("nothing to resize");
    }
    const QImage source =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);

    const zimg_image_format src_format = rgb_format(source.size());
    const zimg_image_format dst_format = rgb_format(target);
    const zimg_filter_graph* graph = cached_graph(source.size(), target, src_format, dst_format);
    std::size_t tmp_size = 0;
    unsigned in_lines = 0;
    unsigned out_lines = 0;
    if (zimg_filter_graph_get_tmp_size(graph, &tmp_size) ||
        zimg_filter_graph_get_input_buffering(graph, &in_lines) ||
        zimg_filter_graph_get_output_buffering(graph, &out_lines)) {
        throw_zimg_error("resize buffers");
    }
    const PlaneRing in_ring(src_format.width, src_format.height, in_lines);
    const PlaneRing out_ring(dst_format.width, dst_format.height, out_lines);
    const AlignedBuffer tmp = aligned_buffer(tmp_size);

    zimg_image_buffer_const src_buf{};
    src_buf.version = ZIMG_API_VERSION;
    zimg_image_buffer dst_buf{};
    dst_buf.version = ZIMG_API_VERSION;
    for (int p = 0; p < 3; ++p) {
        src_buf.plane[p].data = in_ring.planes[p].get();
        src_buf.plane[p].stride = static_cast<ptrdiff_t>(in_ring.stride);
        src_buf.plane[p].mask = in_ring.mask;
        dst_buf.plane[p].data = out_ring.planes[p].get();
        dst_buf.plane[p].stride = static_cast<ptrdiff_t>(out_ring.stride);
        dst_buf.plane[p].mask = out_ring.mask;
    }

    QImage result(target, QImage::Format_RGB32);
    if (result.isNull()) {
        throw std::runtime_error("out of memory for the resized image");
    }
    UnpackContext unpack{&source, &in_ring};
    // 32-bit rows carry no padding, so the image is one block of words.
    PackContext pack{reinterpret_cast<QRgb*>(result.bits()),
                     static_cast<std::size_t>(target.width()), &out_ring};
    if (zimg_filter_graph_process(graph, &src_buf, &dst_buf, tmp.get(), unpack_bgrx, &unpack,
                                  pack_bgrx, &pack)) {
        throw_zimg_error("resize");
    }
    return result;
}

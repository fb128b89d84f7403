#include "store/capture/lanczos_resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <QThreadStorage>
#include <stdexcept>
#include <string>
#include <vector>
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

zimg_image_format rgb_format(QSize size, zimg_pixel_type_e type)
{
    zimg_image_format format;
    zimg_image_format_default(&format, ZIMG_API_VERSION);
    format.width = static_cast<unsigned>(size.width());
    format.height = static_cast<unsigned>(size.height());
    format.pixel_type = type;
    format.depth = 8;
    format.color_family = ZIMG_COLOR_RGB;
    format.matrix_coefficients = ZIMG_MATRIX_RGB;
    format.pixel_range = ZIMG_RANGE_FULL;
    return format;
}

// zimg reads 8-bit samples, which halves what the unpack writes (its own
// widening is cheap), and writes 8-bit values in 16-bit words, which saves
// the rounding pass it would add to make bytes.
using Sample = std::uint16_t;

// Three planar rings that zimg reads from or writes into.
struct PlaneRing {
    PlaneRing(unsigned width, unsigned height, unsigned lines, std::size_t sample_size)
        : stride(align_up(width * sample_size)), mask(zimg_select_buffer_mask(lines)),
          rows(mask == ZIMG_BUFFER_MAX ? height : std::min(mask + 1, height))
    {
        for (auto& plane : planes) {
            plane = aligned_buffer(stride * rows);
        }
    }
    template <typename T = Sample> T* row(int plane, unsigned i) const
    {
        return reinterpret_cast<T*>(planes[plane].get() +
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
    std::uint8_t* __restrict r = ctx->ring->row<std::uint8_t>(0, i) + left;
    std::uint8_t* __restrict g = ctx->ring->row<std::uint8_t>(1, i) + left;
    std::uint8_t* __restrict b = ctx->ring->row<std::uint8_t>(2, i) + left;
    unsigned x = 0;
    const unsigned n = right - left;
#if defined(__SSE2__)
    // Sixteen pixels a step: each channel masked out of four words of four
    // pixels and packed down to sixteen bytes (values stay below 256, so
    // neither saturation bites).
    const __m128i low_byte = _mm_set1_epi32(0xff);
    for (; x + 16 <= n; x += 16) {
        __m128i p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x + 4 * k));
        }
        const auto channel = [&](int shift) {
            const auto take = [&](int k) {
                return _mm_and_si128(_mm_srli_epi32(p[k], shift), low_byte);
            };
            return _mm_packus_epi16(_mm_packs_epi32(take(0), take(1)),
                                    _mm_packs_epi32(take(2), take(3)));
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + x), channel(16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(g + x), channel(8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b + x), channel(0));
    }
#endif
    for (; x < n; ++x) {
        const QRgb pixel = src[x];
        r[x] = static_cast<std::uint8_t>(pixel >> 16);
        g[x] = static_cast<std::uint8_t>(pixel >> 8);
        b[x] = static_cast<std::uint8_t>(pixel);
    }
    return 0;
}

// Writes columns [left, right) of ring row `i` as 0xffRRGGBB words into the
// row `dst`.
void pack_range(const PlaneRing& ring, unsigned i, unsigned left, unsigned right,
                QRgb* __restrict dst)
{
    const Sample* __restrict r = ring.row(0, i) + left;
    const Sample* __restrict g = ring.row(1, i) + left;
    const Sample* __restrict b = ring.row(2, i) + left;
    dst += left;
    unsigned x = 0;
    const unsigned n = right - left;
#if defined(__SSE2__)
    // Eight pixels a step: the samples (clamped to 0..255 by zimg) packed to
    // bytes, then interleaved as B, G, R, 0xff, the words' bytes on x86.
    const __m128i opaque = _mm_set1_epi8(static_cast<char>(0xff));
    const auto bytes = [](const Sample* p) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_packus_epi16(w, w);
    };
    for (; x + 8 <= n; x += 8) {
        const __m128i bg = _mm_unpacklo_epi8(bytes(b + x), bytes(g + x));
        const __m128i ra = _mm_unpacklo_epi8(bytes(r + x), opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_unpacklo_epi16(bg, ra));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x + 4), _mm_unpackhi_epi16(bg, ra));
    }
#endif
    for (; x < n; ++x) {
        // zimg clamps to the 8-bit range already; the min keeps a wrap impossible.
        dst[x] = 0xff000000u | (QRgb{std::min<Sample>(r[x], 255)} << 16) |
                 (QRgb{std::min<Sample>(g[x], 255)} << 8) | QRgb{std::min<Sample>(b[x], 255)};
    }
}

// The graph and buffers of one pair of sizes, kept from call to call:
// building a graph computes every filter coefficient, and a screenshot every
// few minutes should not fault in fresh pages for its buffers each time.
struct Workspace {
    Workspace(QSize source, QSize target)
        : source(source), target(target), src_format(rgb_format(source, ZIMG_PIXEL_BYTE)),
          dst_format(rgb_format(target, ZIMG_PIXEL_WORD))
    {
        zimg_graph_builder_params params;
        zimg_graph_builder_params_default(&params, ZIMG_API_VERSION);
        params.resample_filter = ZIMG_RESIZE_LANCZOS;
        params.filter_param_a = 3; // taps
        // 512-bit kernels where the processor has them (the buffers are
        // 64-byte aligned for them): their output matched the 256-bit
        // kernels' byte for byte, in about two thirds of the time at 4K.
        params.cpu_type = ZIMG_CPU_AUTO_64B;
        graph.reset(zimg_filter_graph_build(&src_format, &dst_format, &params));
        if (!graph) {
            throw_zimg_error("resize graph");
        }
        std::size_t tmp_size = 0;
        unsigned in_lines = 0;
        unsigned out_lines = 0;
        if (zimg_filter_graph_get_tmp_size(graph.get(), &tmp_size) ||
            zimg_filter_graph_get_input_buffering(graph.get(), &in_lines) ||
            zimg_filter_graph_get_output_buffering(graph.get(), &out_lines)) {
            throw_zimg_error("resize buffers");
        }
        in_ring = std::make_unique<PlaneRing>(src_format.width, src_format.height, in_lines, 1);
        out_ring = std::make_unique<PlaneRing>(dst_format.width, dst_format.height, out_lines,
                                               sizeof(Sample));
        tmp = aligned_buffer(tmp_size);
    }

    // Runs the graph over `image` (Format_RGB32 of `source` size); `pack` is
    // zimg's pack callback.
    void process(const QImage& image, zimg_filter_graph_callback pack, void* pack_user) const
    {
        zimg_image_buffer_const src_buf{};
        src_buf.version = ZIMG_API_VERSION;
        zimg_image_buffer dst_buf{};
        dst_buf.version = ZIMG_API_VERSION;
        for (int p = 0; p < 3; ++p) {
            src_buf.plane[p].data = in_ring->planes[p].get();
            src_buf.plane[p].stride = static_cast<ptrdiff_t>(in_ring->stride);
            src_buf.plane[p].mask = in_ring->mask;
            dst_buf.plane[p].data = out_ring->planes[p].get();
            dst_buf.plane[p].stride = static_cast<ptrdiff_t>(out_ring->stride);
            dst_buf.plane[p].mask = out_ring->mask;
        }
        UnpackContext unpack{&image, in_ring.get()};
        if (zimg_filter_graph_process(graph.get(), &src_buf, &dst_buf, tmp.get(), unpack_bgrx,
                                      &unpack, pack, pack_user)) {
            throw_zimg_error("resize");
        }
    }

    QSize source;
    QSize target;
    zimg_image_format src_format;
    zimg_image_format dst_format;
    std::unique_ptr<zimg_filter_graph, GraphFree> graph;
    std::unique_ptr<PlaneRing> in_ring;
    std::unique_ptr<PlaneRing> out_ring;
    AlignedBuffer tmp;
    // The result for resize_rows(): zimg packs column tiles over the whole
    // height, so no row is complete before the last tile.
    std::vector<QRgb> result;
    bool busy = false;
};

// The calling thread's workspace for these sizes, held for one resize: a
// row sink that resized again would overwrite the buffers in use.
class WorkspaceLease final {
public:
    WorkspaceLease(QSize source, QSize target)
    {
        // Deleted by Qt when the thread finishes. Not a thread_local: with
        // MinGW's emulated TLS its storage is freed before its destructor runs.
        static QThreadStorage<std::unique_ptr<Workspace>*> workspaces;
        if (!workspaces.hasLocalData()) {
            workspaces.setLocalData(new std::unique_ptr<Workspace>);
        }
        std::unique_ptr<Workspace>& slot = *workspaces.localData();
        if (slot && slot->busy) {
            throw std::runtime_error("resize started again from its own row sink");
        }
        if (!slot || slot->source != source || slot->target != target) {
            slot.reset(); // the old buffers go before the new ones are made
            slot = std::make_unique<Workspace>(source, target);
        }
        workspace_ = slot.get();
        workspace_->busy = true;
    }
    ~WorkspaceLease() { workspace_->busy = false; }
    WorkspaceLease(const WorkspaceLease&) = delete;
    WorkspaceLease& operator=(const WorkspaceLease&) = delete;

    Workspace& operator*() const { return *workspace_; }
    Workspace* operator->() const { return workspace_; }

private:
    Workspace* workspace_;
};

QImage as_rgb32(const QImage& image, QSize target)
{
    if (image.isNull() || target.isEmpty()) {
        throw std::runtime_error("nothing to resize");
    }
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
               ? image
               : image.convertToFormat(QImage::Format_RGB32);
}

struct ImagePack {
    QRgb* pixels; // the result's first row; rows are exactly `width` words apart
    std::size_t width;
    const PlaneRing* ring;
};

int pack_into_image(void* user, unsigned i, unsigned left, unsigned right)
{
    const auto* ctx = static_cast<const ImagePack*>(user);
    pack_range(*ctx->ring, i, left, right, ctx->pixels + i * ctx->width);
    return 0;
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
    const QImage source = as_rgb32(image, target);
    const WorkspaceLease workspace(source.size(), target);
    QImage result(target, QImage::Format_RGB32);
    if (result.isNull()) {
        throw std::runtime_error("out of memory for the resized image");
    }
    // 32-bit rows carry no padding, so the image is one block of words.
    ImagePack pack{reinterpret_cast<QRgb*>(result.bits()), static_cast<std::size_t>(target.width()),
                   workspace->out_ring.get()};
    workspace->process(source, pack_into_image, &pack);
    return result;
}

void LanczosResize::resize_rows(const QImage& image, QSize target, const RowSink& sink)
{
    const QImage source = as_rgb32(image, target);
    const WorkspaceLease workspace(source.size(), target);
    const auto width = static_cast<std::size_t>(target.width());
    std::vector<QRgb>& result = workspace->result;
    result.resize(width * static_cast<std::size_t>(target.height()));
    ImagePack pack{result.data(), width, workspace->out_ring.get()};
    workspace->process(source, pack_into_image, &pack);
    for (int y = 0; y < target.height(); ++y) {
        sink(result.data() + width * static_cast<std::size_t>(y));
    }
}

#include "store/capture/privacy_blur.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Three channels of float per cell of the reduced image.
struct Cells {
    int width = 0;
    int height = 0;
    std::vector<std::array<float, 3>> values;
    std::array<float, 3>& at(int x, int y) { return values[std::size_t(y) * width + x]; }
};

// The mean colour of the source pixels that fall into each cell, read at
// every `stride`-th row and column: a cell of a large screen holds many
// pixels, and a sample of them gives the same mean for a fraction of the reads.
Cells average_cells(const QImage& image, int width, int height, int stride)
{
    Cells cells{width, height, std::vector<std::array<float, 3>>(std::size_t(width) * height)};
    const int src_w = image.width();
    const int src_h = image.height();
    std::vector<int> cell_of_column(src_w);
    std::vector<int> columns_in_cell(width, 0);
    for (int x = 0; x < src_w; x += stride) {
        cell_of_column[x] = std::min(width - 1, int(std::int64_t(x) * width / src_w));
        ++columns_in_cell[cell_of_column[x]];
    }
    std::vector<std::array<std::uint32_t, 3>> sums(width);
    int row_start = 0;
    for (int cy = 0; cy < height; ++cy) {
        const int row_end = std::max(row_start + 1, int(std::int64_t(cy + 1) * src_h / height));
        std::fill(sums.begin(), sums.end(), std::array<std::uint32_t, 3>{});
        int rows = 0;
        for (int y = row_start; y < std::min(row_end, src_h); y += stride) {
            ++rows;
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < src_w; x += stride) {
                auto& sum = sums[cell_of_column[x]];
                sum[0] += qRed(line[x]);
                sum[1] += qGreen(line[x]);
                sum[2] += qBlue(line[x]);
            }
        }
        for (int cx = 0; cx < width; ++cx) {
            const float count = float(std::max(1, rows)) * float(std::max(1, columns_in_cell[cx]));
            for (int c = 0; c < 3; ++c) {
                cells.at(cx, cy)[c] = float(sums[cx][c]) / count;
            }
        }
        row_start = row_end;
    }
    return cells;
}

// One pass of a 3-wide box along x (step 1) or y (step width), edges clamped.
void box_pass(Cells& cells, bool along_x)
{
    const int length = along_x ? cells.width : cells.height;
    const int lines = along_x ? cells.height : cells.width;
    std::vector<std::array<float, 3>> line(length);
    for (int l = 0; l < lines; ++l) {
        auto cell = [&](int i) -> std::array<float, 3>& {
            return along_x ? cells.at(i, l) : cells.at(l, i);
        };
        for (int i = 0; i < length; ++i) {
            line[i] = cell(i);
        }
        for (int i = 0; i < length; ++i) {
            const auto& a = line[std::max(0, i - 1)];
            const auto& b = line[i];
            const auto& c = line[std::min(length - 1, i + 1)];
            for (int k = 0; k < 3; ++k) {
                cell(i)[k] = (a[k] + b[k] + c[k]) / 3.0f;
            }
        }
    }
}

QRgb to_rgb(const std::array<float, 3>& v)
{
    auto channel = [](float f) { return std::clamp(int(f + 0.5f), 0, 255); };
    return qRgb(channel(v[0]), channel(v[1]), channel(v[2]));
}

} // namespace

void PrivacyBlur::blur_rows(const QImage& image, QSize target, const RowSink& sink)
{
    if (image.isNull() || target.isEmpty()) {
        throw std::runtime_error("nothing to blur");
    }
    const QImage source =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    const int width = std::max(1, (target.width() + cell_pixels - 1) / cell_pixels);
    const int height = std::max(1, (target.height() + cell_pixels - 1) / cell_pixels);
    // Two source pixels or more per target pixel: every other one is read.
    const int stride =
        std::max(1, std::min(source.width() / target.width(), source.height() / target.height()));
    Cells cells = average_cells(source, width, height, stride);
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(cells, true);
        box_pass(cells, false);
    }

    // Bilinear from cell centres; the horizontal weights are the same for every row.
    struct Tap {
        int left;
        int right;
        float weight; // of right
    };
    auto tap = [](int i, int out, int in) {
        const float pos = (float(i) + 0.5f) * float(in) / float(out) - 0.5f;
        const float clamped = std::clamp(pos, 0.0f, float(in - 1));
        const int left = int(clamped);
        return Tap{left, std::min(in - 1, left + 1), clamped - float(left)};
    };
    std::vector<Tap> columns(target.width());
    for (int x = 0; x < target.width(); ++x) {
        columns[x] = tap(x, target.width(), width);
    }
    std::vector<std::array<float, 3>> mixed(width);
    std::vector<QRgb> row(target.width());
    for (int y = 0; y < target.height(); ++y) {
        const Tap t = tap(y, target.height(), height);
        for (int cx = 0; cx < width; ++cx) {
            for (int k = 0; k < 3; ++k) {
                mixed[cx][k] =
                    cells.at(cx, t.left)[k] * (1 - t.weight) + cells.at(cx, t.right)[k] * t.weight;
            }
        }
        for (int x = 0; x < target.width(); ++x) {
            const Tap& c = columns[x];
            std::array<float, 3> v;
            for (int k = 0; k < 3; ++k) {
                v[k] = mixed[c.left][k] * (1 - c.weight) + mixed[c.right][k] * c.weight;
            }
            row[x] = to_rgb(v);
        }
        sink(row.data());
    }
}

QImage PrivacyBlur::blurred(const QImage& image, QSize target)
{
    QImage result(target, QImage::Format_RGB32);
    int y = 0;
    blur_rows(image, target, [&](const QRgb* row) {
        std::copy(row, row + target.width(), reinterpret_cast<QRgb*>(result.scanLine(y++)));
    });
    return result;
}

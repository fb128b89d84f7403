#include "jpeg_inspect.h"

namespace {

int be16(const QByteArray& b, int at)
{
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

} // namespace

JpegFacts inspect_jpeg(const QByteArray& jpeg)
{
    JpegFacts facts;
    if (jpeg.size() < 4 || static_cast<unsigned char>(jpeg[0]) != 0xFF ||
        static_cast<unsigned char>(jpeg[1]) != 0xD8) {
        return facts;
    }
    int at = 2;
    while (at + 4 <= jpeg.size()) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF) {
            break;
        }
        const int marker = static_cast<unsigned char>(jpeg[at + 1]);
        const int length = be16(jpeg, at + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 10 <= jpeg.size()) {
            facts.frame_markers.append(marker);
            facts.height = be16(jpeg, at + 5);
            facts.width = be16(jpeg, at + 7);
            facts.components = static_cast<unsigned char>(jpeg[at + 9]);
        }
        if (marker == 0xDA) { // start of scan: entropy-coded data follows
            break;
        }
        at += 2 + length;
    }
    return facts;
}

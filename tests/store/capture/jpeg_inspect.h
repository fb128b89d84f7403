#pragma once

#include <QByteArray>
#include <QList>

// What a JPEG file's markers say about it.
struct JpegFacts {
    QList<int> frame_markers; // SOFn marker codes in file order (0xC0 = baseline)
    int width = 0;
    int height = 0;
    int components = 0;
};

// Walks the marker segments up to the start of scan.
JpegFacts inspect_jpeg(const QByteArray& jpeg);

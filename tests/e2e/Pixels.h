#pragma once

#include <QImage>

// Comparing what the screen shows with what it should show. The field is
// drawn by the same code and stretched by the same drawing path in the
// program and in the suite, so a settled field matches its expected picture
// pixel for pixel, at every window size.
namespace Pixels {

inline bool Same(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.size() == b.size()
        && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ, for a report when two pictures are not the same.
inline int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return -1;
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            count += (l[x] & 0xFFFFFF) != (r[x] & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

// The share of a picture's pixels of exactly one colour.
inline double ShareOf(const QImage& image, QRgb color)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    long count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            count += (line[x] & 0xFFFFFF) == (color & 0xFFFFFF) ? 1 : 0;
        }
    }
    return rgb.isNull() ? 0.0 : double(count) / (double(rgb.width()) * rgb.height());
}

} // namespace Pixels

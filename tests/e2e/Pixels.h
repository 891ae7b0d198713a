#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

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

// Whether a transparent picture shows unchanged in `shown`, laid at `at` on
// a field that is shown enlarged a whole `scale` times (each pixel a square
// of scale x scale): every pixel of it but the white ones, through which
// what lies below shows.
inline bool ShowsTransparentPicture(const QImage& shown, const QImage& picture, QPoint at, int scale)
{
    const QImage screen = shown.convertToFormat(QImage::Format_RGB32);
    const QImage own = picture.convertToFormat(QImage::Format_RGB32);
    if (own.isNull() || scale < 1
        || !screen.rect().contains(QRect(at * scale, own.size() * scale).adjusted(0, 0, -1, -1))) {
        return false;
    }
    int shownPixels = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            const QRgb pixel = own.pixel(x, y) & 0xFFFFFF;
            if (pixel == 0xFFFFFF) {
                continue;
            }
            ++shownPixels;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const QPoint p((at.x() + x) * scale + dx, (at.y() + y) * scale + dy);
                    if ((screen.pixel(p) & 0xFFFFFF) != pixel) {
                        return false;
                    }
                }
            }
        }
    }
    return shownPixels > 0;
}

// How many pixels differ between two pictures of one size outside a box.
inline int DifferingPixelsOutside(const QImage& a, const QImage& b, const QRect& box)
{
    if (a.isNull() || a.size() != b.size()) {
        return -1;
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            if (!box.contains(x, y) && (left.pixel(x, y) & 0xFFFFFF) != (right.pixel(x, y) & 0xFFFFFF)) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace Pixels

#pragma once

#include <QImage>
#include <QRect>

#include <cstdlib>

// Comparing what the screen shows with what it should show. Two pictures
// match when at most a small share of their pixels differ by more than a
// little in some channel: stretching may round differently from one
// drawing path to another, but a card in the wrong place differs in
// thousands of pixels.
namespace Pixels {

constexpr int ChannelTolerance = 24;
constexpr double MatchingShare = 0.002;

inline int DifferingPixels(const QImage& a, const QImage& b, int tolerance = ChannelTolerance)
{
    if (a.size() != b.size()) {
        return a.width() * a.height() + 1;
    }
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (std::abs(qRed(l[x]) - qRed(r[x])) > tolerance
                || std::abs(qGreen(l[x]) - qGreen(r[x])) > tolerance
                || std::abs(qBlue(l[x]) - qBlue(r[x])) > tolerance) {
                ++count;
            }
        }
    }
    return count;
}

inline bool Match(const QImage& a, const QImage& b)
{
    return !a.isNull() && DifferingPixels(a, b) <= static_cast<int>(a.width() * a.height() * MatchingShare);
}

inline bool Same(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.size() == b.size()
        && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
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

/*
 * Keeps a picture's pixels in one image and builds on demand the form other surfaces draw. Every
 * Changed bumps a generation count and widens the changed rectangle. DrawableImage compares the
 * count, and the mask's own count, with those it saw, and rebuilds its cached image only when
 * either moved. TakeChangedArea hands the gathered rectangle to the owner and empties it. Making
 * or removing a mask counts as a change of the picture; edits to the mask's pixels bump only the
 * mask's count.
 */
#include "platform/Picture.h"

#include "platform/Graphics.h"

#include <QColor>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Pictures are opaque, so they are laid onto each other and onto the screen
// by plain copies; only an image that brings an alpha channel of its own
// keeps one (premultiplied, the form QPainter draws fastest).
constexpr QImage::Format PictureFormat = QImage::Format_RGB32;
constexpr QImage::Format AlphaFormat = QImage::Format_ARGB32_Premultiplied;
constexpr QRgb White = 0xFFFFFF;

// Any other depth, e.g. 4 or 0, is recorded as 32.
int KnownDepth(int depth)
{
    switch (depth) {
    case 1:
    case 8:
    case 16:
    case 24:
        return depth;
    default:
        return 32;
    }
}

// The threshold is on the brightest channel: 0x7F7F7F (127/255, about 0.498) gives black, 0x808080
// (about 0.502) gives white.
QRgb BlackOrWhite(QRgb color)
{
    return Picture::Brightness(color) < 0.5 ? 0x000000 : White;
}

} // namespace

Picture::Picture(int width, int height, int depth)
    : ItsDepth(KnownDepth(depth))
{
    // The image stays null and the changed area empty; the depth is still recorded.
    if (width < 1 || height < 1) {
        return;
    }
    ItsImage = QImage(width, height, PictureFormat);
    // A failed allocation yields a null image, whose rect is empty.
    if (!ItsImage.isNull()) {
        ItsImage.fill(Qt::white);
    }
    ItsChangedArea = ItsImage.rect();
}

Picture::Picture(const QImage& image)
    : ItsImage(image.convertToFormat(image.hasAlphaChannel() ? AlphaFormat : PictureFormat))
    , ItsDepth(32)
    , ItsChangedArea(ItsImage.rect())
{
}

Picture::~Picture() = default;

std::unique_ptr<Picture> Picture::FromFile(const QString& path)
{
    QImage image;
    if (path.isEmpty() || !image.load(path) || image.isNull()) {
        return nullptr;
    }
    return std::make_unique<Picture>(image);
}

bool Picture::IsNull() const
{
    return ItsImage.isNull();
}
int Picture::Width() const
{
    return ItsImage.width();
}
int Picture::Height() const
{
    return ItsImage.height();
}
int Picture::Depth() const
{
    return ItsDepth;
}

Graphics* Picture::GetGraphics()
{
    if (!ItsGraphics) {
        ItsGraphics = std::make_unique<Graphics>(this);
    }
    return ItsGraphics.get();
}

void Picture::Changed(const QRect& area)
{
    ++ItsGeneration;
    // The union is the bounding rectangle, so (0,0,1,1) then (5,5,1,1) gives (0,0,6,6). An area
    // outside the picture adds nothing, yet still bumps the count.
    ItsChangedArea |= area & ItsImage.rect();
}

QRect Picture::TakeChangedArea()
{
    return std::exchange(ItsChangedArea, QRect());
}

void Picture::SetTransparent(bool on)
{
    // Setting the same value again leaves the cached drawable form valid.
    if (IsTransparent != on) {
        IsTransparent = on;
        Changed();
    }
}

Picture* Picture::CreateMask()
{
    if (!ItsMask && !IsNull()) {
        // The mask is 8-bit and filled black, so at first it hides nothing. Changed on the picture
        // makes the drawable form be rebuilt.
        ItsMask = std::make_unique<Picture>(Width(), Height(), 8);
        ItsMask->Image().fill(Qt::black);
        Changed();
    }
    return ItsMask.get();
}

void Picture::RemoveMask()
{
    if (ItsMask) {
        ItsMask.reset();
        Changed();
    }
}

QRgb Picture::Pixel(int x, int y) const
{
    if (!ItsImage.valid(x, y)) {
        return 0x000000;
    }
    // Unpremultiplying undoes the alpha format's scaling; masking with White drops the alpha byte.
    const QRgb color = qUnpremultiply(ItsImage.pixel(x, y)) & White;
    return ItsDepth == 1 ? BlackOrWhite(color) : color;
}

void Picture::SetPixel(int x, int y, QRgb color)
{
    if (!ItsImage.valid(x, y)) {
        return;
    }
    // The pixel is always written fully opaque.
    ItsImage.setPixel(x, y, qRgb(qRed(color), qGreen(color), qBlue(color)));
    Changed(QRect(x, y, 1, 1));
}

double Picture::Brightness(QRgb color)
{
    return std::max({ qRed(color), qGreen(color), qBlue(color) }) / 255.0;
}

const QImage& Picture::DrawableImage() const
{
    // With nothing to apply, the image itself is returned, with no copy.
    if (!IsTransparent && !ItsMask && ItsDepth != 1) {
        return ItsImage;
    }
    const Picture* mask = ItsMask.get();
    // Real counts start at 1, so a mask never matches the 0 recorded for no mask.
    const std::uint64_t maskGeneration = mask ? mask->ItsGeneration : 0;
    if (!ItsDrawable.isNull() && ItsDrawableGeneration == ItsGeneration
        && ItsDrawableMaskGeneration == maskGeneration) {
        return ItsDrawable;
    }
    // Straight (not premultiplied) ARGB lets the colour channels be read and rewritten directly.
    QImage drawable = ItsImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawable.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(drawable.scanLine(y));
        for (int x = 0; x < drawable.width(); ++x) {
            QRgb pixel = line[x];
            int alpha = qAlpha(pixel);
            if (ItsDepth == 1) {
                pixel = BlackOrWhite(pixel) | (pixel & 0xFF000000);
            }
            // This test comes after the 1-bit thresholding, so in a 1-bit picture every pixel that
            // thresholds to white is removed.
            if (IsTransparent && (pixel & White) == White) {
                alpha = 0;
            }
            if (mask) {
                // Black in the mask shows the pixel, white hides it.
                const int shade = qRound(255 * (1.0 - Brightness(mask->Pixel(x, y))));
                // E.g. mask 0x404040: shade = qRound(255 * 191/255) = 191, so an opaque pixel gets
                // alpha 191.
                alpha = alpha * shade / 255;
            }
            line[x] = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha);
        }
    }
    // Premultiplied is the form QPainter draws fastest; both counts are stored so the next call
    // can reuse it.
    ItsDrawable = drawable.convertToFormat(AlphaFormat);
    ItsDrawableGeneration = ItsGeneration;
    ItsDrawableMaskGeneration = maskGeneration;
    return ItsDrawable;
}

} // namespace platform

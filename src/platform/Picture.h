#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

class Graphics;

// An offscreen picture. Whatever depth is asked for, the pixels live in an
// opaque 32-bit image, since QPainter cannot paint on indexed images (an image
// brought in with an alpha channel keeps it); the depth asked for is
// remembered, and a 1-bit picture reads back as pure black or white. A
// picture may carry a grey mask (black shows the picture, white hides it, grey
// in proportion) and may treat pure white as transparent. It keeps the area
// changed since its owner last asked, so that only that part is shown again.
class Picture {
public:
    // A picture of width x height filled with white. A size below 1 or one
    // the system cannot allocate gives a null picture (IsNull()).
    Picture(int width, int height, int depth = 32);
    // Takes over an image (converted to the 32-bit format), depth 32.
    explicit Picture(const QImage& image);
    ~Picture();

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Opens a picture file; nullptr when it is missing or not a picture.
    static std::unique_ptr<Picture> FromFile(const QString& path);

    bool IsNull() const;
    int Width() const;
    int Height() const;
    int Depth() const; // as asked: 1, 8, 16, 24 or 32

    // The drawing surface of this picture, made on first use and owned by it.
    Graphics* GetGraphics();

    // White (FFFFFF) pixels are not drawn when this picture is drawn.
    bool Transparent() const { return IsTransparent; }
    void SetTransparent(bool on);

    // The mask, or nullptr. CreateMask makes one of the picture's size, all
    // black (everything shows), unless there is one already.
    Picture* Mask() const { return ItsMask.get(); }
    Picture* CreateMask();
    void RemoveMask();

    // One pixel as 0xRRGGBB; a point outside the picture reads 0 (black).
    QRgb Pixel(int x, int y) const;
    // Writes one opaque pixel; a point outside the picture is ignored.
    void SetPixel(int x, int y, QRgb color);

    // The largest of the three channels over 255.
    static double Brightness(QRgb color);

    // The pixels. Writing through Image() must be followed by Changed() so
    // that the drawable form of the picture is made again; Changed() counts
    // the whole picture as changed, Changed(area) only that area.
    const QImage& Image() const { return ItsImage; }
    QImage& Image() { return ItsImage; }
    void Changed() { Changed(ItsImage.rect()); }
    void Changed(const QRect& area);

    // The area changed since the last call (a new picture counts as changed
    // whole); empty when nothing changed.
    QRect TakeChangedArea();

    // The image as it is laid onto another surface: white removed when
    // transparent, mask applied, 1-bit pictures made black and white.
    const QImage& DrawableImage() const;

private:
    QImage ItsImage;
    int ItsDepth = 0;
    bool IsTransparent = false;
    std::unique_ptr<Picture> ItsMask;
    std::unique_ptr<Graphics> ItsGraphics;
    std::uint64_t ItsGeneration = 1;
    QRect ItsChangedArea;
    // The drawable form is made again when the picture (which counts the
    // making and removing of its mask) or its mask changed since it was made;
    // the two counts are compared apart, since a new mask counts afresh.
    mutable QImage ItsDrawable;
    mutable std::uint64_t ItsDrawableGeneration = 0;
    mutable std::uint64_t ItsDrawableMaskGeneration = 0;
};

} // namespace platform

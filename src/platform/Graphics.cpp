/*
 * Draws rectangles, lines, text and pictures either into a Picture's image, reporting each touched
 * rectangle through Changed, or through a caller's painter over a surface of the given width and
 * height. Draw is the path every drawing call takes: with the caller's painter it saves state,
 * sets hints and narrows the clip, then restores; on a Picture it first trims the affected area to
 * the image and clip, then uses one painter kept from BeginBatch to the matching EndBatch, or
 * opens one per call. The clip lives in HasClip and ItsClip and is pushed onto the kept painter
 * whenever it changes. Enlargements by a whole number onto a plain raster image bypass the painter
 * and copy pixels directly.
 */
#include "platform/Graphics.h"

#include "platform/Picture.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRectF>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// A size of zero or less takes the default; the result is rounded and kept at least one pixel, so
// 0.4 becomes 1.
QFont MakeFont(const QString& family, double size, bool bold)
{
    QFont font(family.isEmpty() ? Graphics::DefaultFontFamily() : family);
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(size > 0 ? size : Graphics::DefaultTextSize))));
    font.setBold(bold);
    return font;
}

// The area a square pen of side p sweeps from one corner point to another.
QPolygon SweptPen(int x1, int y1, int x2, int y2, int p)
{
    // Eight points: the four corners of the pen square at each end.
    QList<QPoint> points;
    for (QPoint corner : { QPoint(x1, y1), QPoint(x2, y2) }) {
        points << corner << corner + QPoint(p, 0) << corner + QPoint(p, p) << corner + QPoint(0, p);
    }
    // Sorted by x then y, the order the two-pass convex hull below needs: the first pass builds
    // the lower chain left to right, the second the upper chain right to left.
    std::sort(points.begin(), points.end(),
        [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    auto cross = [](QPoint o, QPoint a, QPoint b) {
        return static_cast<long long>(a.x() - o.x()) * (b.y() - o.y())
            - static_cast<long long>(a.y() - o.y()) * (b.x() - o.x());
    };
    // Room for both chains; k counts the points kept.
    QList<QPoint> hull(2 * points.size());
    int k = 0;
    for (int i = 0; i < points.size(); ++i) {
        // A cross product of zero or less is a straight or clockwise turn, so that middle point is
        // dropped and only corners remain.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // lower = k + 1 stops the upper pass from popping points of the finished lower chain.
    for (int i = int(points.size()) - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The last point kept is the first again. For (0,0) to (4,2) with p = 2 the hull is (0,0),
    // (2,0), (6,2), (6,4), (4,4), (0,2).
    hull.resize(k - 1);
    return QPolygon(hull);
}

// A whole-number enlargement of one opaque image onto another, written
// straight into the pixels: each source pixel repeated kx times across and ky
// times down from destAt. Only the visible part of the destination is written.
void RepeatPixels(
    const QImage& from, QPoint sourceAt, QImage& to, QPoint destAt, int kx, int ky, const QRect& visible)
{
    // The pixels are written where a painter on the image writes them, with
    // no copy made first even if the image's data is shared.
    uchar* const bits = const_cast<uchar*>(to.constBits());
    // Rows are reached by byte offset, since a row may be padded past its pixels.
    const qsizetype stride = to.bytesPerLine();
    const QRgb* computed = nullptr;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        const int dy = y - destAt.y();
        // Within one block of ky destination rows only the first is computed; the others copy the
        // row above over the visible span. The first visible row is always computed, since
        // computed starts null.
        if (computed && dy % ky != 0) {
            // The same source row as the line above.
            std::memcpy(line + visible.left(), computed + visible.left(), sizeof(QRgb) * visible.width());
            continue;
        }
        const auto* source
            = reinterpret_cast<const QRgb*>(from.constScanLine(sourceAt.y() + dy / ky)) + sourceAt.x();
        const int dx = visible.left() - destAt.x();
        QRgb* out = line + visible.left();
        QRgb* const end = line + visible.right() + 1;
        // Source column and phase at the visible left edge: with kx = 3 and dx = 4, sx is 1 and
        // the lead loop writes two copies of source[1] to finish that run before sx moves to 2.
        int sx = dx / kx;
        for (int lead = dx % kx; lead != 0 && lead < kx && out != end; ++lead) {
            *out++ = source[sx];
        }
        if (dx % kx != 0) {
            ++sx;
        }
        if (kx == 2) {
            // The usual case (twice the size), in a loop the compiler can widen.
            const int pairs = static_cast<int>(end - out) / 2;
            const QRgb* in = source + sx;
            for (int i = 0; i < pairs; ++i) {
                out[2 * i] = in[i];
                out[2 * i + 1] = in[i];
            }
            out += 2 * pairs;
            sx += pairs;
        }
        // Whole runs of kx copies of one source pixel.
        while (end - out >= kx) {
            const QRgb pixel = source[sx++];
            for (int k = 0; k < kx; ++k) {
                *out++ = pixel;
            }
        }
        // A run cut short by the right edge of the visible part.
        while (out != end) {
            *out++ = source[sx];
        }
        computed = line;
    }
}

// The image a painter writes into directly, with the offset of its logical
// coordinates, when it paints pixel for pixel on a raster image; nullptr when
// it does anything else.
QImage* RasterTarget(QPainter& p, QPoint& offset)
{
    // Only drawing that lands unchanged is accepted: the raster engine at full opacity with
    // SourceOver, under which an opaque pixel simply replaces what is there.
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.opacity() != 1.0
        || p.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    // The transform may only shift by whole pixels on a 1:1 image, in a 32-bit format where an
    // opaque QRgb is stored as it is.
    if (image->devicePixelRatio() != 1.0 || t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx())
        || t.dy() != std::floor(t.dy())
        || (image->format() != QImage::Format_RGB32
            && image->format() != QImage::Format_ARGB32_Premultiplied)) {
        return nullptr;
    }
    // Maps logical coordinates to image pixels.
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return image;
}

} // namespace

// The size is read once, here, from the picture.
Graphics::Graphics(Picture* target)
    : ItsPicture(target)
    , ItsWidth(target ? target->Width() : 0)
    , ItsHeight(target ? target->Height() : 0)
{
}

Graphics::Graphics(QPainter* painter, int width, int height)
    : ItsPainter(painter)
    , ItsWidth(width)
    , ItsHeight(height)
{
}

Graphics::~Graphics() = default;

void Graphics::SetClip(int x, int y, int width, int height)
{
    HasClip = true;
    // Negative sizes become zero, giving an empty clip that hides all drawing.
    ItsClip = QRect(x, y, std::max(width, 0), std::max(height, 0));
    if (ItsBatchPainter) {
        ApplyClip(*ItsBatchPainter);
    }
}

void Graphics::ClearClip()
{
    HasClip = false;
    ItsClip = QRect();
    if (ItsBatchPainter) {
        ApplyClip(*ItsBatchPainter);
    }
}

// The kept batch painter outlives a call, so clipping is set or turned off explicitly rather than
// left from before.
void Graphics::ApplyClip(QPainter& painter) const
{
    if (HasClip) {
        painter.setClipRect(ItsClip);
    } else {
        painter.setClipping(false);
    }
}

void Graphics::BeginBatch()
{
    // Batches nest; only the outermost EndBatch closes the painter.
    ++ItsBatchDepth;
}

void Graphics::EndBatch()
{
    // An EndBatch with no batch open is ignored.
    if (ItsBatchDepth > 0 && --ItsBatchDepth == 0) {
        ItsBatchPainter.reset();
    }
}

QRgb Graphics::GetPixel(int x, int y) const
{
    if (ItsPicture) {
        return ItsPicture->Pixel(x, y);
    }
    // Read from the painter's image, unpremultiplied with alpha dropped; anything else, or a point
    // outside the image, gives white.
    if (ItsPainter && ItsPainter->device() && ItsPainter->device()->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(ItsPainter->device());
        if (image->valid(x, y)) {
            return qUnpremultiply(image->pixel(x, y)) & 0xFFFFFF;
        }
    }
    return 0xFFFFFF;
}

QString Graphics::DefaultFontFamily()
{
    // Worked out on the first call only: the first installed family in the listed order, else the
    // system's general font.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* wanted : { "Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "TakaoGothic" }) {
            if (families.contains(QString::fromLatin1(wanted))) {
                return QString::fromLatin1(wanted);
            }
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

void Graphics::SetupPainter(QPainter& painter) const
{
    // Only the hints: each drawing call sets the pen or brush it uses, so
    // that a painter kept for a batch does no work for settings nobody reads.
    const QPainter::RenderHints hints = QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform
        | (IsOldRenderer ? QPainter::RenderHints() : QPainter::Antialiasing);
    // Hints are changed only when they differ; all four are cleared first, so
    // LosslessImageRendering is always off and antialiasing is on unless IsOldRenderer.
    if (painter.renderHints() != hints) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering,
            false);
        painter.setRenderHints(hints, true);
    }
}

template <typename Paint> void Graphics::Draw(const QRect& bounds, Paint paint)
{
    if (ItsPainter) {
        ItsPainter->save();
        SetupPainter(*ItsPainter);
        if (HasClip) {
            // IntersectClip keeps whatever clip the caller's painter already has.
            ItsPainter->setClipRect(ItsClip, Qt::IntersectClip);
        }
        paint(*ItsPainter);
        ItsPainter->restore();
        return;
    }
    if (!ItsPicture || ItsPicture->IsNull()) {
        return;
    }
    QRect touched = bounds & ItsPicture->Image().rect();
    if (HasClip) {
        touched &= ItsClip;
    }
    // Nothing visible is drawn or reported changed.
    if (touched.isEmpty()) {
        return;
    }
    if (ItsBatchDepth > 0) {
        if (!ItsBatchPainter) {
            ItsBatchPainter = std::make_unique<QPainter>(&ItsPicture->Image());
            ApplyClip(*ItsBatchPainter);
        }
        SetupPainter(*ItsBatchPainter);
        paint(*ItsBatchPainter);
    } else {
        // Outside a batch a painter is opened per call rather than kept, so
        // that the picture's pixels can be written freely between calls.
        QPainter painter(&ItsPicture->Image());
        SetupPainter(painter);
        ApplyClip(painter);
        paint(painter);
    }
    // Only the trimmed area is reported to the picture.
    ItsPicture->Changed(touched);
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    const QRect rect(x, y, width, height);
    Draw(rect, [&](QPainter& p) { p.fillRect(rect, QColor::fromRgb(ItsColor)); });
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    const int pen = ItsPenSize;
    // When the two edges of the pen meet, the outline is solid: width 5 with pen 3 gives 6 ≥ 5, so
    // the whole rectangle is filled.
    if (2 * pen >= width || 2 * pen >= height) {
        FillRect(x, y, width, height);
        return;
    }
    // Top and bottom bands span the full width; the sides fit between them, so no corner is
    // painted twice.
    Draw(QRect(x, y, width, height), [&](QPainter& p) {
        const QColor color = QColor::fromRgb(ItsColor);
        p.fillRect(QRect(x, y, width, pen), color);
        p.fillRect(QRect(x, y + height - pen, width, pen), color);
        p.fillRect(QRect(x, y + pen, pen, height - 2 * pen), color);
        p.fillRect(QRect(x + width - pen, y + pen, pen, height - 2 * pen), color);
    });
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    const int pen = ItsPenSize;
    // A straight horizontal or vertical line is a rectangle reaching one pen width past the far
    // end: (2,5) to (8,5) with pen 2 fills x 2, y 5, width 8, height 2.
    if (x1 == x2 || y1 == y2) {
        const int left = std::min(x1, x2);
        const int top = std::min(y1, y2);
        FillRect(left, top, std::abs(x2 - x1) + pen, std::abs(y2 - y1) + pen);
        return;
    }
    // One pixel round the path's box also holds what smoothing adds.
    const QRect box
        = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
              .adjusted(-1, -1, pen + 1, pen + 1);
    Draw(box, [&](QPainter& p) {
        if (pen == 1) {
            // Width zero is Qt's one-pixel cosmetic pen.
            p.setPen(QPen(QColor::fromRgb(ItsColor), 0));
            p.drawLine(x1, y1, x2, y2);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(ItsColor));
            // Thicker lines are filled as the area a square pen sweeps, matching the ends of the
            // straight case.
            p.drawPolygon(SweptPen(x1, y1, x2, y2, pen));
        }
    });
}

void Graphics::DrawString(const QString& text, int x, int y, int wrapWidth)
{
    if (text.isEmpty()) {
        return;
    }
    // Text may reach anywhere: the whole surface counts as touched.
    Draw(QRect(0, 0, ItsWidth, ItsHeight), [&](QPainter& p) {
        p.setPen(QColor::fromRgb(ItsColor));
        p.setFont(MakeFont(ItsTextFont, ItsTextSize, IsBold));
        QString lines = text;
        // CRLF is replaced before lone CR, so each break splits only once.
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QFontMetricsF metrics(p.font());
        double baseline = y;
        for (const QString& paragraph : lines.split(QLatin1Char('\n'))) {
            // y is a baseline; each unwrapped paragraph, even an empty one, moves down one line
            // spacing.
            if (wrapWidth <= 0 || paragraph.isEmpty()) {
                p.drawText(QPointF(x, baseline), paragraph);
                baseline += metrics.lineSpacing();
                continue;
            }
            QTextLayout layout(paragraph, p.font());
            layout.beginLayout();
            // Lines are laid out from 0 in steps of line spacing; the layout is drawn one ascent
            // higher so its first baseline sits on baseline.
            double lineTop = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(wrapWidth);
                line.setPosition(QPointF(0, lineTop));
                lineTop += metrics.lineSpacing();
            }
            layout.endLayout();
            layout.draw(&p, QPointF(x, baseline - metrics.ascent()));
            baseline += layout.lineCount() * metrics.lineSpacing();
        }
    });
}

int Graphics::StringWidth(const QString& text) const
{
    const QFontMetricsF metrics(MakeFont(ItsTextFont, ItsTextSize, IsBold));
    // Rounded up, so the width never falls short of the drawn text.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
}

int Graphics::TextAscent() const
{
    return static_cast<int>(std::ceil(QFontMetricsF(MakeFont(ItsTextFont, ItsTextSize, IsBold)).ascent()));
}

int Graphics::TextHeight() const
{
    return static_cast<int>(
        std::ceil(QFontMetricsF(MakeFont(ItsTextFont, ItsTextSize, IsBold)).lineSpacing()));
}

void Graphics::DrawPicture(const Picture& picture, int x, int y)
{
    DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight,
    int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    if (picture.IsNull() || destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return;
    }
    // Clip the source to the picture and shrink the destination in proportion.
    const QRect source(sourceX, sourceY, sourceWidth, sourceHeight);
    // With source x -10 width 20 on a 15-wide picture and dest width 40, scaleX is 2; inside
    // covers x 0 to 14, so dest starts 20 to the right, 30 wide.
    const QRect inside = source.intersected(QRect(0, 0, picture.Width(), picture.Height()));
    if (inside.isEmpty()) {
        return;
    }
    const double scaleX = double(destWidth) / sourceWidth;
    const double scaleY = double(destHeight) / sourceHeight;
    const QRectF dest(destX + (inside.x() - sourceX) * scaleX, destY + (inside.y() - sourceY) * scaleY,
        inside.width() * scaleX, inside.height() * scaleY);
    const QImage& image = picture.DrawableImage();
    const bool smooth = IsSmoothed(sourceWidth, sourceHeight, destWidth, destHeight);
    Draw(dest.toAlignedRect(), [&](QPainter& p) {
        QPoint offset;
        QImage* raster = nullptr;
        // The direct copy needs an unsmoothed, wider enlargement of an opaque RGB32 image onto a
        // raster target that RasterTarget accepts.
        if (!smooth && destWidth > sourceWidth && image.format() == QImage::Format_RGB32
            && (raster = RasterTarget(p, offset))) {
            // Opaque pixels repeated a whole number of times are written
            // straight into the surface, within its clip: much faster than a
            // painter's scaled drawing.
            const QRect target = dest.toRect().translated(offset);
            // Limited to the image, the engine's system clip and the painter's clip (which holds
            // SetClip), all in device pixels.
            QRegion visible(target & raster->rect());
            const QRegion system = p.paintEngine()->systemClip();
            if (!system.isEmpty()) {
                visible &= system;
            }
            if (p.hasClipping()) {
                visible &= p.clipRegion().translated(offset);
            }
            for (const QRect& part : visible) {
                RepeatPixels(image, inside.topLeft(), *raster, target.topLeft(), destWidth / sourceWidth,
                    destHeight / sourceHeight, part);
            }
            return;
        }
        // Unsmoothed scaling keeps hard pixel edges.
        if (!smooth) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        }
        // Same size: drawn at a point, with no scaling at all.
        if (dest.size() == QSizeF(inside.size())) {
            p.drawImage(dest.topLeft(), image, inside);
        } else {
            p.drawImage(dest, image, QRectF(inside));
        }
    });
}

// 16 to 48 is not smoothed (exactly three times); 16 to 40 is.
bool Graphics::IsSmoothed(int sourceWidth, int sourceHeight, int destWidth, int destHeight)
{
    // A whole-number enlargement repeats each pixel exactly.
    return sourceWidth <= 0 || sourceHeight <= 0 || destWidth % sourceWidth != 0
        || destHeight % sourceHeight != 0;
}

// Maps a changed source area to the destination pixels a stretched drawing of it covers.
QRect Graphics::StretchedArea(
    const QRect& area, int sourceWidth, int sourceHeight, int destWidth, int destHeight)
{
    if (area.isEmpty()) {
        return QRect();
    }
    QRect source = area;
    if (IsSmoothed(sourceWidth, sourceHeight, destWidth, destHeight)) {
        // Smoothing blends in neighbouring pixels, so one pixel round the area also matters.
        source.adjust(-1, -1, 1, 1);
    }
    source &= QRect(0, 0, sourceWidth, sourceHeight);
    if (source.isEmpty()) {
        return QRect();
    }
    // Outward to whole destination pixels.
    auto low
        = [](int at, int to, int from) { return static_cast<int>(static_cast<long long>(at) * to / from); };
    auto high = [](int at, int to, int from) {
        return static_cast<int>((static_cast<long long>(at) * to + from - 1) / from);
    };
    return QRect(
        QPoint(low(source.left(), destWidth, sourceWidth), low(source.top(), destHeight, sourceHeight)),
        QPoint(high(source.right() + 1, destWidth, sourceWidth) - 1,
            high(source.bottom() + 1, destHeight, sourceHeight) - 1));
}

} // namespace platform

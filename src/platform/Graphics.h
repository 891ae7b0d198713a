#pragma once

#include <QRect>
#include <QRgb>
#include <QString>

#include <memory>

class QPainter;

namespace platform {

class Picture;

// A drawing surface: over a picture, or over a painter that someone else
// holds open (a control's paint event, a printed page). It keeps the current
// colour, pen size and text settings between calls.
//
// Rectangles follow the classic pen rule: a framed rectangle (x, y, w, h)
// with pen size p covers exactly w x h pixels, the pen lying inside; a filled
// one covers exactly w x h. A line's pen hangs right of and below the path.
// On the older rendering path shapes and lines are not antialiased; text
// keeps its usual smoothing on both.
//
// Drawing on a picture marks the area it covers as changed in the picture.
class Graphics {
public:
    explicit Graphics(Picture* target);
    Graphics(QPainter* painter, int width, int height);
    ~Graphics();

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int Width() const { return ItsWidth; }
    int Height() const { return ItsHeight; }

    QRgb ForeColor() const { return ItsColor; }
    void SetForeColor(QRgb color) { ItsColor = color & 0xFFFFFF; }
    int PenSize() const { return ItsPenSize; }
    void SetPenSize(int size) { ItsPenSize = size < 1 ? 1 : size; }
    bool OldRenderer() const { return IsOldRenderer; }
    void SetOldRenderer(bool on) { IsOldRenderer = on; }

    // Text size is a pixel size; 0 stands for the default size.
    double TextSize() const { return ItsTextSize; }
    void SetTextSize(double pixels) { ItsTextSize = pixels; }
    QString TextFont() const { return ItsTextFont; }
    void SetTextFont(const QString& family) { ItsTextFont = family; }
    bool Bold() const { return IsBold; }
    void SetBold(bool on) { IsBold = on; }

    // Drawing reaches only the pixels inside the clip rectangle; without one,
    // the whole surface.
    void SetClip(int x, int y, int width, int height);
    void ClearClip();

    // While a batch is open on a picture surface, all drawing goes through one
    // painter, opened at the first call that draws; the picture's pixels can
    // still be read. Batches nest; the painter closes with the outermost.
    void BeginBatch();
    void EndBatch();
    class Batch {
    public:
        explicit Batch(Graphics& g)
            : ItsGraphics(g)
        {
            g.BeginBatch();
        }
        ~Batch() { ItsGraphics.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Graphics& ItsGraphics;
    };

    // The colour already drawn at (x, y), read back from the picture or image
    // being painted; white where the surface cannot be read (a printer page).
    QRgb GetPixel(int x, int y) const;

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);

    // Draws text with its first baseline at y. With a wrap width above 0 the
    // text is broken into lines no wider than that; CR and LF break lines.
    void DrawString(const QString& text, int x, int y, int wrapWidth = 0);
    int StringWidth(const QString& text) const;
    int TextAscent() const;
    int TextHeight() const; // distance between baselines

    // Draws the whole picture unscaled with its top-left corner at (x, y).
    void DrawPicture(const Picture& picture, int x, int y);
    // Draws the source rectangle of the picture scaled into the destination
    // rectangle; a source partly outside the picture draws only what lies in.
    void DrawPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight, int sourceX,
        int sourceY, int sourceWidth, int sourceHeight);

    // Whether a picture drawn from a source of sw x sh into a destination of
    // dw x dh is smoothed: any size but a whole-number multiple is.
    static bool IsSmoothed(int sourceWidth, int sourceHeight, int destWidth, int destHeight);
    // The destination pixels that a change of `area` of a sw x sh source can
    // reach when the whole source is drawn into a dw x dh destination at
    // (0, 0): smoothing blends each pixel with its neighbours.
    static QRect StretchedArea(
        const QRect& area, int sourceWidth, int sourceHeight, int destWidth, int destHeight);

    // The Japanese font that text uses unless another is set.
    static QString DefaultFontFamily();
    static constexpr double DefaultTextSize = 12;

private:
    // Paints with the current settings; `bounds` holds every pixel the call
    // may change.
    template <typename Paint> void Draw(const QRect& bounds, Paint paint);
    void SetupPainter(QPainter& painter) const;
    void ApplyClip(QPainter& painter) const;

    Picture* ItsPicture = nullptr;
    QPainter* ItsPainter = nullptr;
    int ItsWidth = 0;
    int ItsHeight = 0;
    QRgb ItsColor = 0x000000;
    int ItsPenSize = 1;
    bool IsOldRenderer = false;
    double ItsTextSize = 0;
    QString ItsTextFont;
    bool IsBold = false;
    QRect ItsClip; // empty: no clip
    bool HasClip = false;
    int ItsBatchDepth = 0;
    std::unique_ptr<QPainter> ItsBatchPainter;
};

} // namespace platform

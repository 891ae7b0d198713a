#pragma once

#include <QRgb>
#include <QString>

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
class Graphics {
public:
    explicit Graphics(Picture* target);
    Graphics(QPainter* painter, int width, int height);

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

    // The Japanese font that text uses unless another is set.
    static QString DefaultFontFamily();
    static constexpr double DefaultTextSize = 12;

private:
    template <typename Paint> void Draw(Paint paint);
    void SetupPainter(QPainter& painter) const;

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
};

} // namespace platform

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

class QPainter;

// Shared drawing helpers of the resource generator: the fonts it may use, the
// glyph check that keeps empty boxes out of the artwork, and the off-white
// rule of pictures whose pure white is transparent.
class ArtTools {
public:
    // Pure white is never drawn by the program on transparent pictures; faces
    // and plates use this instead.
    static constexpr QRgb OffWhite = 0xFFFEFEFE;

    static QImage NewPicture(int width, int height, QColor fill = Qt::white);
    static QFont JapaneseFont(int pixelSize, bool bold = false);
    static QFont LatinFont(const QString& family, int pixelSize, bool bold = false);

    // Records a failure (and returns false) when the font cannot show every
    // character of text; the generator then ends with an error.
    static bool RequireGlyphs(const QFont& font, const QString& text);
    static bool Failed();
    static QString FailureText();
    static void Fail(const QString& message);

    // Text centred in the rectangle, after the glyph check.
    static void DrawCentredText(
        QPainter& p, const QRectF& rect, const QFont& font, QColor colour, const QString& text);
    // The seven game names in the order of the game type codes.
    static QString GameTypeName(int type);
    static constexpr int GameTypes = 7;
    // A star of the given number of points, alternating between the outer
    // and inner radius, its first point straight up.
    static QPainterPath Star(const QPointF& centre, int points, qreal outer, qreal inner);

    // Turns every pure white pixel inside the mask's opaque (non-white)
    // area of the given rectangle into off-white.
    static void SoftenWhite(QImage& image, const QRect& area);
};

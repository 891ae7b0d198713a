#pragma once

#include <QImage>

class QPainter;
class QRectF;

// Draws the three card designs: the 672 x 256 sheet of 13 x 4 faces in cells
// of 48 x 64 (card 47 x 63 at the cell's top-left) with the back at x 624,
// y 192; the empty-pile outlines; and the 21 x 21 mark cells of each design.
class CardArtist {
public:
    static constexpr int CellWidth = 48, CellHeight = 64;
    static constexpr int CardWidth = 47, CardHeight = 63;
    static constexpr int SheetWidth = 672, SheetHeight = 256;
    static constexpr int BackX = 624, BackY = 192, BackWidth = 46;
    static constexpr int MarkCell = 21, MarkRows = 8;
    static constexpr int Designs = 3;

    static QImage CardSheet(int design);
    static QImage BlankCard();
    static QImage BlankMarks(int design);
    // A small picture of one card of the design, for the menu.
    static QImage MenuIcon(int design);

private:
    static void DrawFace(QPainter& p, int design, int mark, int number);
    static void DrawBack(QPainter& p, int design, const QRectF& box);
};

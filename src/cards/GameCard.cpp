/*
 * Holds a card's mark, number and side and paints it from face and back sheets it does not own,
 * taking the face cell by number across and mark down.
 */
#include "cards/GameCard.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

GameCard::GameCard(int mark, int number)
    : ItsMark(mark)
    , ItsNumber(number)
{
}

void GameCard::SetPicture(const platform::Picture* face, const platform::Picture* back)
{
    ItsFacePicture = face;
    ItsBackPicture = back;
}

void GameCard::PaintCard(platform::Graphics& g, int x, int y) const
{
    // Only the top-left 47 x 63 of each 48 x 64 cell is drawn.
    if (ItsSide == 1) {
        if (ItsFacePicture != nullptr) {
            // Number 2 with mark 1 reads from (96, 64) on the face sheet.
            g.DrawPicture(*ItsFacePicture, x, y, Width, Height, CellWidth * ItsNumber, CellHeight * ItsMark,
                Width, Height);
        }
    } else if (ItsBackPicture != nullptr) {
        g.DrawPicture(*ItsBackPicture, x, y, Width, Height, 0, 0, Width, Height);
    }
}

void GameCard::SetSide(int side)
{
    ItsSide = side < 1 ? 0 : 1;
}

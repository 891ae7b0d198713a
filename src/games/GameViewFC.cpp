/*
 * Sets up FreeCell on sixteen piles: the homes, four free cells and eight columns. It deals
 * through DealInRows, builds in alternate colours and sends cards home only when they are safe.
 */
#include "games/GameViewFC.h"

#include "games/CardRules.h"

namespace {
constexpr int CellTop = 16;
constexpr int ColumnTop = 95;
constexpr int ColumnLeft = 56;
constexpr int ColumnRoom = 240;
constexpr int HomeLeft = 308;
constexpr int Cell0Left = 245; // the cells run leftward from beside the homes
constexpr int ColumnCount = 8;
}

GameViewFC::GameViewFC(platform::Graphics* graphics)
    : GameViewCells(graphics, Column0, LastPile)
{
}

void GameViewFC::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    MakeHomes(HomeLeft);
    // Cell 4 sits at left 245, and each later cell sits one PileStep further left.
    for (int c = 0; c < Column0 - Cell0; ++c) {
        MakeBlankPile(Cell0 + c, Cell0Left - PileStep * c, CellTop);
    }
    MakeColumns(Column0, ColumnCount, ColumnLeft, ColumnTop, ColumnRoom);
}

// The last four cards go to the first four columns.
bool GameViewFC::ViewSetup(int step)
{
    return DealInRows(step, Column0);
}

bool GameViewFC::CardTest(const GameCard& lower, const GameCard& upper) const
{
    return CardRules::IsDescendingAlternate(lower, upper);
}

void GameViewFC::ViewDoubleClick()
{
    // The search starts at cell 4, the rightmost cell on the field.
    SendToCell(false);
}

bool GameViewFC::ViewAuto()
{
    NameAutomaticMove(true);
    return true;
}

#include "games/GameViewEO.h"

#include "games/CardRules.h"

namespace {
constexpr int CellTop = 95;
constexpr int ColumnTop = 174;
constexpr int RowLeft = 56; // cells and columns
constexpr int HomeLeft = 182;
constexpr int ColumnRoom = 160;
constexpr int ColumnCount = 8;
constexpr int FirstDealtCell = GameViewEO::Cell0 + 2; // the middle four cells
constexpr int FirstRightColumn = GameViewEO::Column0 + ColumnCount / 2;
}

GameViewEO::GameViewEO(platform::Graphics* graphics)
    : GameViewCells(graphics, Column0, LastPile)
{
}

void GameViewEO::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    MakeHomes(HomeLeft);
    for (int i = 0; i < ColumnCount; ++i) {
        MakeBlankPile(Cell0 + i, RowLeft + PileStep * i, CellTop);
    }
    MakeColumns(Column0, ColumnCount, RowLeft, ColumnTop, ColumnRoom);
}

bool GameViewEO::ViewSetup(int step)
{
    return DealInRows(step, FirstDealtCell);
}

bool GameViewEO::CardTest(const GameCard& lower, const GameCard& upper) const
{
    return CardRules::IsDescendingSameMark(lower, upper);
}

// The free cell nearest the field's edge on the column's side.
void GameViewEO::ViewDoubleClick()
{
    SendToCell(ItsSelectStackIndex >= FirstRightColumn);
}

// Every card its home takes goes, whatever the other homes show.
bool GameViewEO::ViewAuto()
{
    NameAutomaticMove(false);
    return true;
}

#include "games/GameViewEO.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
constexpr int HomeTop = 16;
constexpr int CellTop = 95;
constexpr int ColumnTop = 174;
constexpr int PileStep = 63;
constexpr int RowLeft = 56; // cells and columns
constexpr int HomeLeft = 182;
constexpr int ColumnRoom = 160;
constexpr int ColumnCount = 8;
constexpr int FullDealSteps = 6;
constexpr int CellDealStep = 6;
constexpr int FirstDealtCell = GameViewEO::Cell0 + 2; // the middle four cells
constexpr int DealtCellCount = 4;
constexpr int FirstRightColumn = GameViewEO::Column0 + ColumnCount / 2;
}

GameViewEO::GameViewEO(platform::Graphics* graphics)
    : GameViewCells(graphics, Column0, LastPile)
{
}

void GameViewEO::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    for (int h = 0; h < CardRules::HomeCount; ++h) {
        ItsCardStack[Home0 + h]
            = MakeCardStack(h, HomeLeft + PileStep * h, HomeTop, GameCardGroup::DirectionUp, 0);
    }
    for (int i = 0; i < ColumnCount; ++i) {
        ItsCardStack[Cell0 + i] = MakeCardStack(
            GameCardStack::MarkBlank, RowLeft + PileStep * i, CellTop, GameCardGroup::DirectionUp, 0);
    }
    for (int i = 0; i < ColumnCount; ++i) {
        ItsCardStack[Column0 + i] = MakeCardStack(GameCardStack::MarkBlank, RowLeft + PileStep * i, ColumnTop,
            GameCardGroup::DirectionDown, ColumnRoom);
    }
}

bool GameViewEO::ViewSetup(int step)
{
    if (step < FullDealSteps) {
        for (int i = 0; i < ColumnCount; ++i) {
            Pile(Column0 + i).PushCard(ItsCardSet->GetShuffledCard(ColumnCount * step + i, 1));
        }
        return false;
    }
    if (step == CellDealStep) {
        for (int i = 0; i < DealtCellCount; ++i) {
            Pile(FirstDealtCell + i).PushCard(ItsCardSet->GetShuffledCard(ColumnCount * step + i, 1));
        }
        return false;
    }
    return true;
}

bool GameViewEO::CardTest(const GameCard& lower, const GameCard& upper) const
{
    return CardRules::IsDescendingSameMark(lower, upper);
}

// The free cell nearest the field's edge on the column's side.
void GameViewEO::ViewDoubleClick()
{
    const int source = ItsSelectStackIndex;
    if (!IsColumn(source)) {
        return;
    }
    if (Pile(source).RefSelection() == 1) {
        const bool leftHalf = source < FirstRightColumn;
        for (int k = 0; k < Column0 - Cell0; ++k) {
            const int cell = leftHalf ? Cell0 + k : Column0 - 1 - k;
            if (Pile(cell).RefCardCount() == 0) {
                ItsDestStackIndex = cell;
                break;
            }
        }
    }
    if (ItsDestStackIndex < 0) {
        RulesSound::Beep();
    }
}

bool GameViewEO::ViewAuto()
{
    for (int i = Cell0; i <= LastPile; ++i) {
        if (Pile(i).RefCardCount() > 0 && NameHomeMove(i)) {
            break;
        }
    }
    return true;
}

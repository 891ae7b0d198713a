#include "games/GameViewFC.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
constexpr int PileTop = 16; // homes and cells
constexpr int ColumnTop = 95;
constexpr int PileStep = 63;
constexpr int ColumnLeft = 56;
constexpr int ColumnRoom = 240;
constexpr int HomeLeft = 308;
constexpr int Cell0Left = 245; // the cells run leftward from beside the homes
constexpr int ColumnCount = 8;
constexpr int FullDealSteps = 6; // steps that deal a card to every column
constexpr int LastDealStep = 6; // deals the last four cards
}

GameViewFC::GameViewFC(platform::Graphics* graphics)
    : GameViewCells(graphics, Column0, LastPile)
{
}

void GameViewFC::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    for (int h = 0; h < CardRules::HomeCount; ++h) {
        ItsCardStack[Home0 + h]
            = MakeCardStack(h, HomeLeft + PileStep * h, PileTop, GameCardGroup::DirectionUp, 0);
    }
    for (int c = 0; c < Column0 - Cell0; ++c) {
        ItsCardStack[Cell0 + c] = MakeCardStack(
            GameCardStack::MarkBlank, Cell0Left - PileStep * c, PileTop, GameCardGroup::DirectionUp, 0);
    }
    for (int i = 0; i < ColumnCount; ++i) {
        ItsCardStack[Column0 + i] = MakeCardStack(GameCardStack::MarkBlank, ColumnLeft + PileStep * i,
            ColumnTop, GameCardGroup::DirectionDown, ColumnRoom);
    }
}

bool GameViewFC::ViewSetup(int step)
{
    if (step < FullDealSteps) {
        for (int i = 0; i < ColumnCount; ++i) {
            Pile(Column0 + i).PushCard(ItsCardSet->GetShuffledCard(ColumnCount * step + i, 1));
        }
        return false;
    }
    if (step == LastDealStep) {
        for (int i = 0; i < 4; ++i) {
            Pile(Column0 + i).PushCard(ItsCardSet->GetShuffledCard(ColumnCount * step + i, 1));
        }
        return false;
    }
    return true;
}

bool GameViewFC::CardTest(const GameCard& lower, const GameCard& upper) const
{
    return CardRules::IsDescendingAlternate(lower, upper);
}

void GameViewFC::ViewDoubleClick()
{
    if (!IsColumn(ItsSelectStackIndex)) {
        return;
    }
    if (Pile(ItsSelectStackIndex).RefSelection() == 1) {
        for (int cell = Cell0; cell < Column0; ++cell) {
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

// Only the number one above the lowest home goes by itself, so that no card
// still needed to build on leaves the columns.
bool GameViewFC::ViewAuto()
{
    const int target = CardRules::LowestHomeTarget(ItsCardStack, Home0);
    for (int i = Cell0; i <= LastPile; ++i) {
        if (Pile(i).RefCardCount() > 0 && Pile(i).GetCard(-1)->RefNumber() == target && NameHomeMove(i)) {
            break;
        }
    }
    return true;
}

#include "games/GameViewPY.h"

#include "app/ResourceCatalogue.h"
#include "games/CardRules.h"
#include "games/RulesSound.h"
#include "platform/Sound.h"

namespace {
constexpr int ApexLeft = 278;
constexpr int ApexTop = 16;
constexpr int HalfCardStep = 32; // each row starts this far left of the row above
constexpr int CellStep = 64; // from one cell of a row to the next
constexpr int RowStep = 50;
constexpr int PileTop = 16; // the waste, the stock and the goal
constexpr int WasteLeft = 80;
constexpr int StockLeft = 16;
constexpr int GoalLeft = 537;
constexpr int PairTotal = 11; // numbers from 0: face values adding up to 13

// The first cell of a row, 1 at the apex.
constexpr int FirstCell(int row)
{
    return (row - 1) * row / 2;
}

constexpr int BaseRow0 = FirstCell(GameViewPY::RowCount); // 21
}

GameViewPY::GameViewPY(platform::Graphics* graphics)
    : GameViewPiles(graphics)
{
}

void GameViewPY::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    for (int row = 1; row <= RowCount; ++row) {
        for (int k = 0; k < row; ++k) {
            ItsCardStack[FirstCell(row) + k]
                = MakeCardStack(GameCardStack::MarkNone, ApexLeft - HalfCardStep * (row - 1) + CellStep * k,
                    ApexTop + RowStep * (row - 1), GameCardGroup::DirectionUp, 0);
        }
    }
    MakeBlankPile(Waste, WasteLeft, PileTop);
    MakeBlankPile(Stock, StockLeft, PileTop);
    MakeBlankPile(Goal, GoalLeft, PileTop);
}

// One row per step from the apex, face up, card i onto cell i; then the rest
// face down onto the stock.
bool GameViewPY::ViewSetup(int step)
{
    if (step < RowCount) {
        const int row = step + 1;
        for (int i = FirstCell(row); i < FirstCell(row) + row; ++i) {
            DealCard(i, i, FaceUp);
        }
        return false;
    }
    if (step == RowCount) {
        DealCards(CellCount, GameCardSet::CardCount - 1, Stock, FaceDown);
        return false;
    }
    ItsOptionValue = RedealCount;
    ItsPairIndex = -1;
    return true;
}

bool GameViewPY::ViewTest()
{
    return AreEmpty(Cell0, Stock) && Pile(Goal).RefCardCount() >= GameCardSet::CardCount;
}

int GameViewPY::StackToLevel(int i) const
{
    for (int row = 1; row <= RowCount; ++row) {
        if (i >= 0 && i < FirstCell(row + 1)) {
            return row;
        }
    }
    if (platform::Sound* alert = AlartSnd()) {
        alert->Play();
    }
    return -1;
}

bool GameViewPY::StackAvailTest(int i) const
{
    if (i >= BaseRow0) {
        return true;
    }
    const int row = StackToLevel(i);
    return AreEmpty(i + row, i + row + 1);
}

void GameViewPY::ViewClick(int pile, int depth)
{
    if (ItsSelectStackIndex < 0) {
        ClickWithoutSelection(pile);
    } else {
        ClickWithSelection(pile);
    }
}

void GameViewPY::ClickWithoutSelection(int pile)
{
    if (pile < 0) {
        return;
    }
    const bool holdsCards = !IsEmpty(pile);
    if (pile == Goal) {
        if (holdsCards) {
            RulesSound::Beep();
        }
    } else if (pile == Stock) {
        if (holdsCards) {
            DrawFromStock(Stock, 1, Waste);
        } else if (ItsOptionValue <= 0) {
            RulesSound::Beep();
        } else if (!IsEmpty(Waste)) {
            ItsOptionValue -= 1;
            RedealWaste(Waste, Stock);
        }
    } else if (holdsCards) {
        if (StackAvailTest(pile)) {
            RulesSound::Click();
            Select(pile, 1);
        } else {
            RulesSound::Beep();
        }
    }
}

// The stock's top card takes part in a pair only as the partner: a click on
// the stock without a selection always draws.
void GameViewPY::ClickWithSelection(int pile)
{
    if (pile < 0) {
        CancelSelection();
        return;
    }
    if (pile == ItsSelectStackIndex) {
        return;
    }
    if (pile == Goal || IsEmpty(pile) || !StackAvailTest(pile)
        || TopCard(pile).RefNumber() + TopCard(ItsSelectStackIndex).RefNumber() != PairTotal) {
        RulesSound::Beep();
        return;
    }
    ItsDestStackIndex = pile;
    ItsMoveStackCount = PairWeight;
    ItsPairIndex = pile;
}

// The stock first: a redealt stock is turned over in a step of its own, then
// its top card turned up. A pair waiting on the stock's last card is left as
// it lies, or its upper card would be turned down on its way to the goal.
bool GameViewPY::ViewAuto()
{
    // Only a stock that turned over asks for another action: one whose top
    // card lies face down (from a damaged position) would ask for ever.
    if (ItsPairIndex < 0 && Pile(Stock).RefCardCount() > 1 && Pile(Stock).GetCard(1)->RefSide() == FaceUp
        && TurnOverTopCards(Stock, FaceUp) > 0) {
        return false;
    }
    TurnUpTopCard(Stock);

    if (ItsPairIndex >= 0) {
        NameMove(ItsPairIndex, 2, Goal);
        ItsPairIndex = -1;
        return true;
    }
    if (const int king = FreeKingPile(); king >= 0) {
        NameMove(king, 1, Goal);
    }
    return true;
}

int GameViewPY::FreeKingPile() const
{
    for (int i = Cell0; i <= Stock; ++i) {
        if (!IsEmpty(i) && TopCard(i).RefNumber() == CardRules::King && StackAvailTest(i)) {
            return i;
        }
    }
    return -1;
}

#include "games/GameViewCD.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

#include <algorithm>

namespace {
constexpr int PileTop = 16; // the homes and the stock
constexpr int HomeLeft = 182;
constexpr int ColumnTop = 95; // the columns and the waste
constexpr int ColumnLeft = 56;
constexpr int ColumnRoom = 240;
constexpr int ColumnCount = 7;
constexpr int StockLeft = 527;
}

// The automatic moves look at the columns and the waste only: the stock,
// after them, never sends a card home.
GameViewCD::GameViewCD(platform::Graphics* graphics)
    : GameViewHomes(graphics, Waste)
{
}

void GameViewCD::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    MakeHomes(HomeLeft);
    MakeColumns(Column0, ColumnCount, ColumnLeft, ColumnTop, ColumnRoom);
    MakeBlankPile(Waste, StockLeft, ColumnTop);
    MakeBlankPile(Stock, StockLeft, PileTop);
}

// Step s deals column s its s + 1 cards, step 7 the stock; all face down.
bool GameViewCD::ViewSetup(int step)
{
    if (step < ColumnCount) {
        const int first = step * (step + 1) / 2;
        DealCards(first, first + step, Column0 + step, FaceDown);
        return false;
    }
    if (step == ColumnCount) {
        DealCards(ColumnCount * (ColumnCount + 1) / 2, GameCardSet::CardCount - 1, Stock, FaceDown);
        return false;
    }
    return true;
}

bool GameViewCD::ViewTest()
{
    return CardRules::IsAllHome(ItsCardStack, Home0, Stock);
}

bool GameViewCD::CardTest(const GameCard& lower, const GameCard& upper) const
{
    return CardRules::IsDescendingAlternate(lower, upper) && CardRules::IsFaceUp(lower)
        && CardRules::IsFaceUp(upper);
}

int GameViewCD::SelectTest(const GameCardStack& pile, int depth) const
{
    return CardRules::RunFromTop(
        pile, depth, [&](int k) { return CardTest(*pile.GetCard(-k), *pile.GetCard(-k + 1)); });
}

void GameViewCD::ViewClick(int pile, int depth)
{
    if (ItsSelectStackIndex < 0) {
        if (pile == Stock) {
            ClickStock(depth);
        } else {
            SelectOrRefuse(pile, depth);
        }
    } else if (pile < 0) {
        CancelSelection();
    } else if (pile == ItsSelectStackIndex) {
        if (IsColumn(pile)) {
            Reselect(depth);
        }
    } else if (IsMoveAllowed(pile)) {
        ItsDestStackIndex = pile;
    } else {
        RulesSound::Beep();
    }
}

// A draw of up to three cards, or on the empty stock the waste turned back.
void GameViewCD::ClickStock(int depth)
{
    if (depth > 0) {
        DrawFromStock(Stock, std::min(Pile(Stock).RefCardCount(), DrawCount), Waste);
    } else if (!IsEmpty(Waste)) {
        RedealWaste(Waste, Stock);
    }
}

// The waste and the stock take cards only by a draw or a redeal.
bool GameViewCD::IsMoveAllowed(int dest) const
{
    if (IsHome(dest)) {
        return HomeTakesSelection(dest);
    }
    return IsColumn(dest) && ColumnTakesGroupUnderKing(dest);
}

void GameViewCD::ViewCtrlClick(int pile, int depth)
{
    if (pile == Stock && depth > 0) {
        RulesSound::Beep();
        return;
    }
    GameViewHomes::ViewCtrlClick(pile, depth);
}

// A drawn packet and a redealt stock are turned over and the column tops
// turned up first, so that a card they uncover may go home in the same call.
bool GameViewCD::ViewAuto()
{
    TurnOverTopCards(Stock, FaceUp);
    TurnOverTopCards(Waste, FaceDown);
    for (int i = Column0; i <= LastColumn; ++i) {
        TurnUpTopCard(i);
    }
    NameAutomaticMove(true);
    return true;
}

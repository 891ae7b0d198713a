#include "games/GameViewYK.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
constexpr int ColumnTop = 95;
constexpr int HomeLeft = 182;
constexpr int ColumnLeft = 87;
constexpr int ColumnRoom = 240;
constexpr int ColumnCount = 7;
constexpr int FaceUpPerColumn = 5; // on every column but the first
}

GameViewYK::GameViewYK(platform::Graphics* graphics)
    : GameViewHomes(graphics, LastPile)
{
}

void GameViewYK::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    MakeHomes(HomeLeft);
    MakeColumns(Column0, ColumnCount, ColumnLeft, ColumnTop, ColumnRoom);
}

// One whole column per step: column s gets s cards face down, then five face
// up (the first column a single face-up card).
bool GameViewYK::ViewSetup(int step)
{
    if (step == 0) {
        DealCard(0, Column0, FaceUp);
        return false;
    }
    if (step >= ColumnCount) {
        return true;
    }
    const int first = step * (step + 1) / 2 + (FaceUpPerColumn - 1) * (step - 1);
    DealCards(first, first + step - 1, Column0 + step, FaceDown);
    DealCards(first + step, first + step + FaceUpPerColumn - 1, Column0 + step, FaceUp);
    return false;
}

bool GameViewYK::CardTest(const GameCard& under, const GameCard& over) const
{
    return CardRules::IsDescendingAlternate(under, over) && CardRules::IsFaceUp(under)
        && CardRules::IsFaceUp(over);
}

int GameViewYK::SelectTest(const GameCardStack& pile, int depth) const
{
    return CardRules::RunFromTop(pile, depth, [&](int k) { return CardRules::IsFaceUp(*pile.GetCard(-k)); });
}

void GameViewYK::ViewClick(int pile, int depth)
{
    if (ItsSelectStackIndex < 0) {
        SelectOrRefuse(pile, depth);
    } else if (pile < 0) {
        CancelSelection();
    } else if (pile == ItsSelectStackIndex) {
        Reselect(depth);
    } else if (IsMoveAllowed(pile)) {
        ItsDestStackIndex = pile;
    } else {
        RulesSound::Beep();
    }
}

bool GameViewYK::IsMoveAllowed(int dest) const
{
    return IsHome(dest) ? HomeTakesSelection(dest) : ColumnTakesGroupUnderKing(dest);
}

// Turning comes first, so a card just turned may go home in the same call.
bool GameViewYK::ViewAuto()
{
    for (int i = Column0; i <= LastPile; ++i) {
        TurnUpTopCard(i);
    }
    NameAutomaticMove(true);
    return true;
}

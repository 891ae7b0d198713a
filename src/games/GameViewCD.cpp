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
    : GameViewStock<GameViewHomes>(graphics, Waste)
{
}

void GameViewCD::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    MakeHomes(HomeLeft);
    for (int i = 0; i < ColumnCount; ++i) {
        ItsCardStack[Column0 + i] = MakeCardStack(GameCardStack::MarkBlank, ColumnLeft + PileStep * i,
            ColumnTop, GameCardGroup::DirectionDown, ColumnRoom);
    }
    ItsCardStack[Waste]
        = MakeCardStack(GameCardStack::MarkBlank, StockLeft, ColumnTop, GameCardGroup::DirectionUp, 0);
    ItsCardStack[Stock]
        = MakeCardStack(GameCardStack::MarkBlank, StockLeft, PileTop, GameCardGroup::DirectionUp, 0);
}

// Step s deals column s its s + 1 cards, step 7 the stock; all face down.
bool GameViewCD::ViewSetup(int step)
{
    if (step < ColumnCount) {
        const int first = step * (step + 1) / 2;
        for (int k = first; k <= first + step; ++k) {
            Pile(Column0 + step).PushCard(ItsCardSet->GetShuffledCard(k, FaceDown));
        }
        return false;
    }
    if (step == ColumnCount) {
        for (int k = ColumnCount * (ColumnCount + 1) / 2; k < GameCardSet::CardCount; ++k) {
            Pile(Stock).PushCard(ItsCardSet->GetShuffledCard(k, FaceDown));
        }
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
    } else if (Pile(Waste).RefCardCount() > 0) {
        RedealWaste(Waste, Stock);
    }
}

bool GameViewCD::IsMoveAllowed(int dest) const
{
    const GameCardStack& source = Pile(ItsSelectStackIndex);
    const GameCardStack& target = Pile(dest);
    if (IsHome(dest)) {
        const GameCard& card = *source.GetCard(-1);
        return source.RefSelection() == 1 && card.RefMark() == dest - Home0
            && CardRules::HomeAccepts(target, card);
    }
    if (!IsColumn(dest)) {
        return false; // the waste and the stock take cards only by a draw or a redeal
    }
    const GameCard& bottom = *source.GetCard(-source.RefSelection());
    if (target.RefCardCount() == 0) {
        return bottom.RefNumber() == CardRules::King;
    }
    return CardTest(*target.GetCard(-1), bottom);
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
    TurnOverTopCards(Pile(Stock), FaceUp);
    TurnOverTopCards(Pile(Waste), FaceDown);
    for (int i = Column0; i <= LastColumn; ++i) {
        TurnUpTopCard(Pile(i));
    }
    NameAutomaticMove(true);
    return true;
}

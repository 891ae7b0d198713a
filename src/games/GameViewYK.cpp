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
constexpr int FaceDown = 0;
constexpr int FaceUp = 1;
}

GameViewYK::GameViewYK(platform::Graphics* graphics)
    : GameViewHomes(graphics, LastPile)
{
}

void GameViewYK::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    MakeHomes(HomeLeft);
    for (int i = 0; i < ColumnCount; ++i) {
        ItsCardStack[Column0 + i] = MakeCardStack(GameCardStack::MarkBlank, ColumnLeft + PileStep * i,
            ColumnTop, GameCardGroup::DirectionDown, ColumnRoom);
    }
}

// One whole column per step: column s gets s cards face down, then five face
// up (the first column a single face-up card).
bool GameViewYK::ViewSetup(int step)
{
    if (step == 0) {
        Pile(Column0).PushCard(ItsCardSet->GetShuffledCard(0, FaceUp));
        return false;
    }
    if (step >= ColumnCount) {
        return true;
    }
    const int first = step * (step + 1) / 2 + (FaceUpPerColumn - 1) * (step - 1);
    GameCardStack& column = Pile(Column0 + step);
    for (int k = 0; k < step; ++k) {
        column.PushCard(ItsCardSet->GetShuffledCard(first + k, FaceDown));
    }
    for (int k = 0; k < FaceUpPerColumn; ++k) {
        column.PushCard(ItsCardSet->GetShuffledCard(first + step + k, FaceUp));
    }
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
    const GameCardStack& source = Pile(ItsSelectStackIndex);
    const GameCardStack& target = Pile(dest);
    if (IsHome(dest)) {
        const GameCard& card = *source.GetCard(-1);
        return source.RefSelection() == 1 && card.RefMark() == dest - Home0
            && CardRules::HomeAccepts(target, card);
    }
    const GameCard& bottom = *source.GetCard(-source.RefSelection());
    if (target.RefCardCount() == 0) {
        return bottom.RefNumber() == CardRules::King;
    }
    return CardTest(*target.GetCard(-1), bottom);
}

void GameViewYK::TurnUncoveredCards()
{
    for (int i = Column0; i <= LastPile; ++i) {
        if (Pile(i).RefCardCount() > 0 && !CardRules::IsFaceUp(*Pile(i).GetCard(-1))) {
            Pile(i).GetCard(-1)->SetSide(FaceUp);
        }
    }
}

// Turning comes first, so a card just turned may go home in the same call.
bool GameViewYK::ViewAuto()
{
    TurnUncoveredCards();
    NameAutomaticMove(true);
    return true;
}

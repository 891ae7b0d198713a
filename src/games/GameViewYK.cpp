#include "games/GameViewYK.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
constexpr int HomeTop = 16;
constexpr int ColumnTop = 95;
constexpr int PileStep = 63;
constexpr int HomeLeft = 182;
constexpr int ColumnLeft = 87;
constexpr int ColumnRoom = 240;
constexpr int ColumnCount = 7;
constexpr int FaceUpPerColumn = 5; // on every column but the first
constexpr int FaceDown = 0;
constexpr int FaceUp = 1;
}

GameViewYK::GameViewYK(platform::Graphics* graphics)
    : GameView(graphics)
{
}

void GameViewYK::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    for (int h = 0; h < CardRules::HomeCount; ++h) {
        ItsCardStack[Home0 + h]
            = MakeCardStack(h, HomeLeft + PileStep * h, HomeTop, GameCardGroup::DirectionUp, 0);
    }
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
    int n = 1;
    for (int k = 2; k <= depth && k <= pile.RefCardCount(); ++k) {
        if (!CardRules::IsFaceUp(*pile.GetCard(-k))) {
            break;
        }
        n = k;
    }
    return n;
}

bool GameViewYK::ViewTest()
{
    return CardRules::IsAllHome(ItsCardStack, Home0, LastPile);
}

void GameViewYK::ViewClick(int pile, int depth)
{
    const int sel = ItsSelectStackIndex;
    if (sel < 0) {
        if (pile < 0 || depth <= 0) {
            return;
        }
        if (IsHome(pile)) {
            RulesSound::Beep();
            return;
        }
        RulesSound::Click();
        ItsSelectStackIndex = pile;
        Pile(pile).SetSelection(SelectTest(Pile(pile), depth));
        return;
    }
    if (pile < 0) {
        RulesSound::Click();
        Pile(sel).SetSelection(0);
        ItsSelectStackIndex = -1;
        return;
    }
    if (pile == sel) {
        const int n = SelectTest(Pile(sel), depth);
        if (n != Pile(sel).RefSelection()) {
            RulesSound::Click();
            Pile(sel).SetSelection(n);
        }
        return;
    }
    if (IsMoveAllowed(pile)) {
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

bool GameViewYK::IsSendableHome(int column) const
{
    const GameCard& card = *Pile(column).GetCard(-1);
    return CardRules::IsOneAboveHomeTop(Pile(Home0 + card.RefMark()), card);
}

void GameViewYK::ViewCtrlClick(int pile, int depth)
{
    const int sel = ItsSelectStackIndex;
    if (pile < 0 || depth <= 0) {
        return;
    }
    if ((sel >= 0 && pile != sel) || IsHome(pile) || depth > 1 || !IsSendableHome(pile)) {
        RulesSound::Beep();
        return;
    }
    RulesSound::Click();
    ItsSelectStackIndex = pile;
    Pile(pile).SetSelection(1);
    ItsDestStackIndex = Home0 + Pile(pile).GetCard(-1)->RefMark();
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
    const int target = CardRules::LowestHomeTarget(ItsCardStack, Home0);
    for (int i = Column0; i <= LastPile; ++i) {
        if (Pile(i).RefCardCount() == 0) {
            continue;
        }
        const GameCard& card = *Pile(i).GetCard(-1);
        GameCardStack& home = Pile(Home0 + card.RefMark());
        if (card.RefNumber() == target && CardRules::HomeAccepts(home, card)) {
            ItsSelectStackIndex = i;
            Pile(i).SetSelection(1);
            ItsDestStackIndex = Home0 + card.RefMark();
            break;
        }
    }
    return true;
}

#include "games/GameViewCells.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

GameViewCells::GameViewCells(platform::Graphics* graphics, int firstColumn, int lastPile)
    : GameView(graphics)
    , ItsFirstColumn(firstColumn)
    , ItsLastPile(lastPile)
{
}

int GameViewCells::SelectTest(const GameCardStack& pile, int depth) const
{
    int n = 1;
    for (int k = 2; k <= depth && k <= pile.RefCardCount(); ++k) {
        if (!CardTest(*pile.GetCard(-k), *pile.GetCard(-(k - 1)))) {
            break;
        }
        n = k;
    }
    return n;
}

bool GameViewCells::ViewTest()
{
    return CardRules::IsAllHome(ItsCardStack, Home0, ItsLastPile);
}

void GameViewCells::ViewClick(int pile, int depth)
{
    if (ItsSelectStackIndex < 0) {
        ClickWithoutSelection(pile, depth);
    } else {
        ClickWithSelection(pile, depth);
    }
}

void GameViewCells::ClickWithoutSelection(int pile, int depth)
{
    if (pile < 0 || depth <= 0) {
        return;
    }
    if (IsHome(pile)) {
        RulesSound::Beep();
        return;
    }
    RulesSound::Click();
    ItsSelectStackIndex = pile;
    Pile(pile).SetSelection(IsCell(pile) ? 1 : SelectTest(Pile(pile), depth));
}

void GameViewCells::ClickWithSelection(int pile, int depth)
{
    const int source = ItsSelectStackIndex;
    const int selected = Pile(source).RefSelection();
    if (pile < 0) {
        RulesSound::Click();
        Pile(source).SetSelection(0);
        ItsSelectStackIndex = -1;
        return;
    }
    if (pile == source) {
        if (IsCell(source)) {
            return;
        }
        const int k = SelectTest(Pile(source), depth);
        if (k != selected) {
            RulesSound::Click();
            Pile(source).SetSelection(k);
        } else if (k == 1) {
            IsDoubleClickAllowd = true;
        }
        return;
    }
    if (IsColumn(pile) && selected > 1) {
        GroupMove(pile);
        return;
    }
    if (IsSingleMoveAllowed(pile)) {
        ItsDestStackIndex = pile;
    } else {
        RulesSound::Beep();
    }
}

bool GameViewCells::IsSingleMoveAllowed(int dest) const
{
    const GameCardStack& source = Pile(ItsSelectStackIndex);
    if (source.RefSelection() != 1) {
        return false;
    }
    const GameCard& card = *source.GetCard(-1);
    const GameCardStack& target = Pile(dest);
    if (IsHome(dest)) {
        return card.RefMark() == dest - Home0 && CardRules::HomeAccepts(target, card);
    }
    if (IsCell(dest)) {
        return target.RefCardCount() == 0;
    }
    return target.RefCardCount() == 0 || CardTest(*target.GetCard(-1), card);
}

void GameViewCells::GroupMove(int dest)
{
    const int source = ItsSelectStackIndex;
    const int n = Pile(source).RefSelection();
    const int freePiles = CardRules::CountEmptyPiles(ItsCardStack, FirstCell, ItsLastPile, source, dest);
    if (n - 1 > freePiles) {
        RulesSound::Beep();
        return;
    }
    const GameCardStack& target = Pile(dest);
    if (target.RefCardCount() == 0) {
        ItsDestStackIndex = dest;
    } else if (CardTest(*target.GetCard(-1), *Pile(source).GetCard(-n))) {
        ItsDestStackIndex = dest;
        ItsMoveStackCount = 2 * n - 1;
    } else {
        RulesSound::Beep();
    }
}

void GameViewCells::ViewCtrlClick(int pile, int depth)
{
    if (pile < 0 || depth <= 0) {
        return;
    }
    if ((ItsSelectStackIndex >= 0 && pile != ItsSelectStackIndex) || IsHome(pile) || depth > 1) {
        RulesSound::Beep();
        return;
    }
    const GameCard& card = *Pile(pile).GetCard(-1);
    if (!CardRules::IsOneAboveHomeTop(Pile(Home0 + card.RefMark()), card)) {
        RulesSound::Beep();
        return;
    }
    RulesSound::Click();
    ItsSelectStackIndex = pile;
    Pile(pile).SetSelection(1);
    ItsDestStackIndex = Home0 + card.RefMark();
}

bool GameViewCells::NameHomeMove(int pile)
{
    const GameCard& card = *Pile(pile).GetCard(-1);
    if (!CardRules::HomeAccepts(Pile(Home0 + card.RefMark()), card)) {
        return false;
    }
    ItsSelectStackIndex = pile;
    Pile(pile).SetSelection(1);
    ItsDestStackIndex = Home0 + card.RefMark();
    return true;
}

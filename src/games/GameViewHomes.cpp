#include "games/GameViewHomes.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
constexpr int HomeTop = 16;
}

GameViewHomes::GameViewHomes(platform::Graphics* graphics, int lastPile)
    : GameView(graphics)
    , ItsLastPile(lastPile)
{
}

void GameViewHomes::MakeHomes(int left)
{
    for (int h = 0; h < CardRules::HomeCount; ++h) {
        ItsCardStack[Home0 + h]
            = MakeCardStack(h, left + PileStep * h, HomeTop, GameCardGroup::DirectionUp, 0);
    }
}

bool GameViewHomes::ViewTest()
{
    return CardRules::IsAllHome(ItsCardStack, Home0, ItsLastPile);
}

void GameViewHomes::SelectOrRefuse(int pile, int depth)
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
    Pile(pile).SetSelection(SelectTest(Pile(pile), depth));
}

void GameViewHomes::CancelSelection()
{
    RulesSound::Click();
    Pile(ItsSelectStackIndex).SetSelection(0);
    ItsSelectStackIndex = -1;
}

bool GameViewHomes::Reselect(int depth)
{
    GameCardStack& pile = Pile(ItsSelectStackIndex);
    const int n = SelectTest(pile, depth);
    if (n == pile.RefSelection()) {
        return true;
    }
    RulesSound::Click();
    pile.SetSelection(n);
    return false;
}

void GameViewHomes::ViewCtrlClick(int pile, int depth)
{
    if (pile < 0 || depth <= 0) {
        return;
    }
    if ((ItsSelectStackIndex >= 0 && pile != ItsSelectStackIndex) || IsHome(pile) || depth > 1) {
        RulesSound::Beep();
        return;
    }
    const GameCard& card = *Pile(pile).GetCard(-1);
    const int home = Home0 + card.RefMark();
    if (!CardRules::IsOneAboveHomeTop(Pile(home), card)) {
        RulesSound::Beep();
        return;
    }
    RulesSound::Click();
    ItsSelectStackIndex = pile;
    Pile(pile).SetSelection(1);
    ItsDestStackIndex = home;
}

void GameViewHomes::NameAutomaticMove(bool lowestHomeOnly)
{
    const int target = CardRules::LowestHomeTarget(ItsCardStack, Home0);
    for (int i = FirstAfterHomes; i <= ItsLastPile; ++i) {
        if (Pile(i).RefCardCount() == 0) {
            continue;
        }
        const GameCard& card = *Pile(i).GetCard(-1);
        const int home = Home0 + card.RefMark();
        if ((!lowestHomeOnly || card.RefNumber() == target) && CardRules::HomeAccepts(Pile(home), card)) {
            ItsSelectStackIndex = i;
            Pile(i).SetSelection(1);
            ItsDestStackIndex = home;
            return;
        }
    }
}

/*
 * Gives the four-home games their shared behaviour. The homes are laid out in a row, and the deal
 * counts as won when CardRules::IsAllHome holds over the piles from Home0 to ItsLastPile. Plain
 * clicks select or refuse, a contextual click sends a top card home, and automatic moves are found
 * by scanning the piles after the homes. Every move is only named, by setting the selection and
 * ItsDestStackIndex, and the concrete game's CardTest and SelectTest decide which cards link and
 * how many a click picks up.
 */
#include "games/GameViewHomes.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
// The y coordinate shared by every home.
constexpr int HomeTop = 16;
}

GameViewHomes::GameViewHomes(platform::Graphics* graphics, int lastPile)
    : GameViewPiles(graphics)
    , ItsLastPile(lastPile)
{
}

void GameViewHomes::MakeHomes(int left)
{
    // The first argument of MakeCardStack is the pile's mark, so home h shows mark h; with left
    // 182 the homes sit at x 182, 245, 308 and 371.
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
    // A negative pile is a click beside every pile, and a depth of zero or less means no card was
    // hit; both are ignored without a sound.
    if (pile < 0 || depth <= 0) {
        return;
    }
    if (IsHome(pile)) {
        RulesSound::Beep();
        return;
    }
    RulesSound::Click();
    Select(pile, SelectTest(Pile(pile), depth));
}

bool GameViewHomes::Reselect(int depth)
{
    GameCardStack& pile = Pile(ItsSelectStackIndex);
    const int n = SelectTest(pile, depth);
    // The same count again changes nothing and plays no sound; the caller learns this from the
    // true result.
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
    // The click is refused when another pile holds the selection, when a home is clicked, or when
    // the click lies below the top card (depth above 1).
    if ((ItsSelectStackIndex >= 0 && pile != ItsSelectStackIndex) || IsHome(pile) || depth > 1) {
        RulesSound::Beep();
        return;
    }
    const GameCard& card = *Pile(pile).GetCard(-1);
    // The home is found from the card's mark, e.g. mark 2 gives pile Home0 + 2 = 2.
    const int home = Home0 + card.RefMark();
    if (!CardRules::IsOneAboveHomeTop(Pile(home), card)) {
        RulesSound::Beep();
        return;
    }
    RulesSound::Click();
    NameMove(pile, 1, home); // a larger selection on the pile shrinks to its top card
}

void GameViewHomes::NameAutomaticMove(bool lowestHomeOnly)
{
    // Computed once before the scan, so every pile is tested against the same lowest-home number.
    const int target = CardRules::LowestHomeTarget(ItsCardStack, Home0);
    for (int i = FirstAfterHomes; i <= ItsLastPile; ++i) {
        if (Pile(i).RefCardCount() == 0) {
            continue;
        }
        const GameCard& card = *Pile(i).GetCard(-1);
        const int home = Home0 + card.RefMark();
        // Returns after the first match, so each call names at most one move; piles are tried in
        // index order.
        if ((!lowestHomeOnly || card.RefNumber() == target) && CardRules::HomeAccepts(Pile(home), card)) {
            NameMove(i, 1, home);
            return;
        }
    }
}

bool GameViewHomes::HomeTakesSelection(int home) const
{
    const GameCardStack& source = Pile(ItsSelectStackIndex);
    const GameCard& card = *source.GetCard(-1);
    // The move is allowed only for exactly one selected card of this home's mark that the home
    // accepts.
    return source.RefSelection() == 1 && card.RefMark() == home - Home0
        && CardRules::HomeAccepts(Pile(home), card);
}

bool GameViewHomes::ColumnTakesGroupUnderKing(int column) const
{
    const GameCardStack& source = Pile(ItsSelectStackIndex);
    // GetCard with minus the selection count gives the deepest selected card; with three cards
    // selected it is the third from the top.
    const GameCard& bottom = *source.GetCard(-source.RefSelection());
    if (IsEmpty(column)) {
        return bottom.RefNumber() == CardRules::King;
    }
    return CardTest(TopCard(column), bottom);
}

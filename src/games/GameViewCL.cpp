/*
 * Plays Calculation on nine piles: four foundations, a waste pile below each, and the stock. The
 * deck is dealt face down onto the stock, and each automatic phase turns its top card up. A click
 * picks up one card and a second click names where it goes, while a control click sends the
 * stock's top card straight to the clicked pile.
 */
#include "games/GameViewCL.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

namespace {
constexpr int FoundationLeft = 182;
constexpr int FoundationTop = 16;
constexpr int WasteTop = 95;
constexpr int WasteRoom = 240;
constexpr int StockLeft = 464;
constexpr int FoundationMark0 = 4; // the empty foundations show marks 4..7
constexpr int NumberCount = 13;
}

GameViewCL::GameViewCL(platform::Graphics* graphics)
    : GameViewPiles(graphics)
{
}

void GameViewCL::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    for (int v = 0; v < CardRules::HomeCount; ++v) {
        ItsCardStack[Foundation0 + v] = MakeCardStack(
            FoundationMark0 + v, FoundationLeft + PileStep * v, FoundationTop, GameCardGroup::DirectionUp, 0);
    }
    // The waste piles start at the foundations' left edge, so waste v stands below foundation v.
    MakeColumns(Waste0, CardRules::HomeCount, FoundationLeft, WasteTop, WasteRoom);
    MakeBlankPile(Stock, StockLeft, WasteTop);
}

// The whole deck in one step, deal card 51 on top; the automatic phase turns it.
bool GameViewCL::ViewSetup(int step)
{
    DealCards(0, GameCardSet::CardCount - 1, Stock, FaceDown);
    return true;
}

bool GameViewCL::FoundationAccepts(int v, const GameCardStack& foundation, const GameCard& card)
{
    const int count = foundation.RefCardCount();
    // A full foundation takes nothing, even a card that the wrap would allow.
    if (count >= CardRules::CardsPerHome) {
        return false;
    }
    if (count == 0) {
        return card.RefNumber() == v;
    }
    // The step wraps past the King: on foundation 1 with top number 11, the next card must be (11
    // + 1 + 1) % 13 = 0, an Ace.
    return card.RefNumber() == (foundation.GetCard(-1)->RefNumber() + v + 1) % NumberCount;
}

bool GameViewCL::FoundationTakesTopOf(int foundation, int source) const
{
    return FoundationAccepts(foundation - Foundation0, Pile(foundation), TopCard(source));
}

bool GameViewCL::ViewTest()
{
    for (int v = 0; v < CardRules::HomeCount; ++v) {
        if (Pile(Foundation0 + v).RefCardCount() < CardRules::CardsPerHome) {
            return false;
        }
    }
    return AreEmpty(Waste0, Stock);
}

void GameViewCL::ViewClick(int pile, int depth)
{
    // Without a selection, clicks off the piles or at depth 0 or less are ignored, and foundation
    // cards can never be picked up.
    if (ItsSelectStackIndex >= 0) {
        ClickWithSelection(pile);
    } else if (pile < 0 || depth <= 0) {
        return;
    } else if (IsFoundation(pile)) {
        RulesSound::Beep();
    } else {
        RulesSound::Click();
        Select(pile, 1);
    }
}

void GameViewCL::ClickWithSelection(int pile)
{
    const int source = ItsSelectStackIndex;
    if (pile < 0) {
        CancelSelection();
    } else if (IsFoundation(pile) && FoundationTakesTopOf(pile, source)) {
        ItsDestStackIndex = pile;
    } else if (IsWaste(pile) && source == Stock) {
        ItsDestStackIndex = pile;
    } else {
        // No card goes from waste to waste or back to the stock.
        RulesSound::Beep();
    }
}

void GameViewCL::ViewCtrlClick(int pile, int depth)
{
    // Control clicks act only on foundations and waste piles, and only while the stock holds a
    // card.
    if (!(IsFoundation(pile) || IsWaste(pile)) || IsEmpty(Stock)) {
        return;
    }
    if (IsFoundation(pile) && !FoundationTakesTopOf(pile, Stock)) {
        RulesSound::Beep();
        return;
    }
    NameMove(Stock, 1, pile);
}

bool GameViewCL::ViewAuto()
{
    TurnUpTopCard(Stock);
    return true;
}

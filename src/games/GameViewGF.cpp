/*
 * Plays Golf: a face-down stock, seven face-up columns of five cards, and a goal row that fans
 * right. A column's top card may go to the goal when it is one away from the goal's top, and the
 * stock's top card always may. A plain click selects a pile and a click on the goal plays it,
 * while a control click plays a pile's top card at once.
 */
#include "games/GameViewGF.h"

#include "games/CardRules.h"
#include "games/RulesSound.h"

#include <cstdlib>

namespace {
constexpr int Left = 56;
constexpr int GoalTop = 16;
constexpr int GoalRoom = 459; // 51 steps of 9: the whole deck unsqueezed
constexpr int ColumnTop = 95;
constexpr int ColumnRoom = 72; // 4 steps of 18: five cards
constexpr int StockCount = 16;
constexpr int ColumnCount = 7;
constexpr int CardsPerColumn = 5;
constexpr int GoalCard = 51;
}

GameViewGF::GameViewGF(platform::Graphics* graphics)
    : GameViewPiles(graphics)
{
}

void GameViewGF::ViewCreate()
{
    ItsCardStack.resize(PileCount);
    ItsCardStack[Goal]
        = MakeCardStack(GameCardStack::MarkBlank, Left, GoalTop, GameCardGroup::DirectionRight, GoalRoom);
    ItsCardStack[Stock]
        = MakeCardStack(GameCardStack::MarkBlank, Left, ColumnTop, GameCardGroup::DirectionDown, 0);
    MakeColumns(Column0, ColumnCount, Left + PileStep, ColumnTop, ColumnRoom);
}

// The stock, then one column per step, then the goal's first card.
bool GameViewGF::ViewSetup(int step)
{
    if (step == 0) {
        DealCards(0, StockCount - 1, Stock, FaceDown);
    } else if (step <= ColumnCount) {
        // Step 1 deals cards 16..20 to the first column and step 7 deals cards 46..50; step 8 puts
        // card 51 on the goal, so 16 + 35 + 1 = 52.
        const int first = StockCount + CardsPerColumn * (step - 1);
        DealCards(first, first + CardsPerColumn - 1, Column0 + step - 1, FaceUp);
    } else if (step == ColumnCount + 1) {
        DealCard(GoalCard, Goal, FaceUp);
    } else {
        return true;
    }
    return false;
}

bool GameViewGF::GoalAccepts(const GameCard& goalTop, const GameCard& card)
{
    // Up or down by one, with no wrap: a goal of 5 takes 4 or 6, and no card may follow a King.
    return goalTop.RefNumber() != CardRules::King && std::abs(card.RefNumber() - goalTop.RefNumber()) == 1;
}

bool GameViewGF::ViewTest()
{
    return AreEmpty(Stock, LastPile);
}

void GameViewGF::SendToGoal(int source)
{
    // The stock's card goes whatever its number, turned face up first.
    if (source == Stock) {
        TurnUpTopCard(Stock);
    } else if (IsEmpty(Goal) || !GoalAccepts(TopCard(Goal), TopCard(source))) {
        RulesSound::Beep();
        return;
    }
    NameMove(source, 1, Goal);
}

// Selecting is silent; only a cancelled selection sounds the click.
void GameViewGF::ViewClick(int pile, int depth)
{
    const int selected = ItsSelectStackIndex;
    // A click off the piles only cancels a selection. An empty pile cannot be selected, and
    // clicking the selected pile again does nothing.
    if (pile < 0) {
        if (selected >= 0) {
            CancelSelection();
        }
    } else if (pile == Goal) {
        if (selected >= 0) {
            SendToGoal(selected);
        } else {
            RulesSound::Beep();
        }
    } else if (selected < 0) {
        if (!IsEmpty(pile)) {
            Select(pile, 1);
        }
    } else if (pile != selected) {
        RulesSound::Beep();
    }
}

void GameViewGF::ViewCtrlClick(int pile, int depth)
{
    const int selected = ItsSelectStackIndex;
    if (pile < 0) {
        if (selected >= 0) {
            CancelSelection();
        }
    } else if (pile == Goal) {
        // A contextual click on the goal does not play the selection.
        RulesSound::Beep();
    } else if (selected < 0) {
        // With nothing selected, a pile's top card goes to the goal at once; an empty pile is
        // ignored.
        if (!IsEmpty(pile)) {
            SendToGoal(pile);
        }
    } else if (pile == selected) {
        SendToGoal(pile);
    } else {
        RulesSound::Beep();
    }
}

/*
 * Implements the pile helpers that the rules classes share. Piles are built at fixed positions,
 * and cards are dealt in shuffled order. A move is named by selecting the source's top cards and
 * setting ItsDestStackIndex. TurnOverTopCards flips a packet in place, and RedealWaste names the
 * whole waste's flight back at zero weight.
 */
#include "games/GameViewPiles.h"

#include "cards/GameCardQueue.h"
#include "games/RulesSound.h"

void GameViewPiles::MakeBlankPile(int index, int left, int top)
{
    ItsCardStack[index] = MakeCardStack(GameCardStack::MarkBlank, left, top, GameCardGroup::DirectionUp, 0);
}

void GameViewPiles::MakeColumns(int first, int count, int left, int top, int room)
{
    for (int i = 0; i < count; ++i) {
        // Column i lies PileStep (63) pixels right of column i - 1.
        ItsCardStack[first + i] = MakeCardStack(
            GameCardStack::MarkBlank, left + PileStep * i, top, GameCardGroup::DirectionDown, room);
    }
}

bool GameViewPiles::AreEmpty(int first, int last) const
{
    // With first greater than last the range is empty and the result is true.
    for (int i = first; i <= last; ++i) {
        if (!IsEmpty(i)) {
            return false;
        }
    }
    return true;
}

void GameViewPiles::DealCards(int first, int last, int pile, int side)
{
    for (int k = first; k <= last; ++k) {
        // Cards are pushed in increasing order, so card `last` ends on top.
        Pile(pile).PushCard(ItsCardSet->GetShuffledCard(k, side));
    }
}

void GameViewPiles::Select(int pile, int count)
{
    ItsSelectStackIndex = pile;
    Pile(pile).SetSelection(count);
}

void GameViewPiles::CancelSelection()
{
    // Needs a selection: ItsSelectStackIndex must be a valid pile here.
    RulesSound::Click();
    Pile(ItsSelectStackIndex).SetSelection(0);
    ItsSelectStackIndex = -1;
}

void GameViewPiles::NameMove(int source, int count, int dest)
{
    // Clears the old pile's mark so that only the source shows a selection.
    if (ItsSelectStackIndex >= 0 && ItsSelectStackIndex != source) {
        Pile(ItsSelectStackIndex).SetSelection(0);
    }
    Select(source, count);
    ItsDestStackIndex = dest;
}

void GameViewPiles::TurnUpTopCard(int pile)
{
    if (!IsEmpty(pile) && TopCard(pile).RefSide() == FaceDown) {
        TopCard(pile).SetSide(FaceUp);
    }
}

int GameViewPiles::TurnOverTopCards(int pile, int side)
{
    GameCardStack& cards = Pile(pile);
    GameCardQueue queue;
    int turned = 0;
    // Stops at the first card not lying on `side`, so only the matching run at the top is turned.
    for (int n = cards.RefCardCount(); n > 0; --n) {
        GameCard* top = cards.GetCard(-1);
        if (top->RefSide() != side) {
            break;
        }
        top->SetSide(side == FaceUp ? FaceDown : FaceUp);
        queue.QueueIn(cards.PopCard());
        ++turned;
    }
    // The top card went into the queue first and comes back out first, so it ends lowest and the
    // packet's order is reversed.
    while (queue.IsOutAvail()) {
        cards.PushCard(queue.QueueOut());
    }
    queue.QueueReset();
    return turned;
}

void GameViewPiles::RedealWaste(int waste, int stock)
{
    NameMove(waste, Pile(waste).RefCardCount(), stock);
    // Set after NameMove so the weight overrides whatever that call left.
    ItsMoveStackCount = RedealWeight;
}

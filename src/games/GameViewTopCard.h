#pragma once

#include "engine/GameView.h"

class GameCard;

// What Calculation and Golf share: every move carries the top card of one
// pile, alone, to a pile that collects cards by number; cards come from a
// stock dealt face down, and nothing moves between the piles by itself.
class GameViewTopCard : public GameView {
    friend class GameView;

protected:
    using GameView::GameView;

    static constexpr int FaceDown = 0;
    static constexpr int FaceUp = 1;
    static constexpr int PileStep = 63; // from one pile of a row to the next

    GameCardStack& Pile(int index) const { return *ItsCardStack[index]; }
    bool IsEmpty(int pile) const { return Pile(pile).RefCardCount() == 0; }
    // The pile must hold a card.
    GameCard& TopCard(int pile) const { return *Pile(pile).GetCard(-1); }
    // Every pile from first to last holds no card.
    bool AreEmpty(int first, int last) const;

    // Lays cards first..last of the deal order onto the pile, turned to the
    // side, the last one on top.
    void DealCards(int first, int last, int pile, int side);
    // Turns the pile's top card face up; true when it lay face down.
    bool TurnTopFaceUp(int pile);

    // Makes the pile's top card the selection, whichever card was clicked.
    void SelectTop(int pile);
    // A click beside every pile while a card is selected.
    void CancelSelection();
    // The move of the source's top card to the destination, replacing any
    // selection on another pile.
    void NameMove(int source, int dest);
};

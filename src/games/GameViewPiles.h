#pragma once

#include "engine/GameView.h"
#include "games/CardRules.h"

// What every game says about its piles in the same words: dealing cards onto
// a pile, selecting and cancelling, naming a move, turning top cards, and the
// stock and waste of the games that draw from one. The rules classes speak in
// these names and keep only their own rules.
class GameViewPiles : public GameView {
    friend class GameView;

protected:
    using GameView::GameView;

    static constexpr int FaceDown = CardRules::FaceDown;
    static constexpr int FaceUp = CardRules::FaceUp;
    static constexpr int PileStep = 63; // from one pile of a row to the next
    static constexpr int RedealWeight = 0; // turning the waste back is no move

    // An empty pile at its index, showing a blank outline, its cards lying
    // on one spot.
    void MakeBlankPile(int index, int left, int top);
    // `count` such piles from index `first` on, PileStep apart from x = left,
    // their cards spread down over `room` pixels.
    void MakeColumns(int first, int count, int left, int top, int room);

    GameCardStack& Pile(int index) const { return *ItsCardStack[index]; }
    bool IsEmpty(int pile) const { return Pile(pile).RefCardCount() == 0; }
    // The pile must hold a card.
    GameCard& TopCard(int pile) const { return *Pile(pile).GetCard(-1); }
    // Every pile from first to last holds no card.
    bool AreEmpty(int first, int last) const;

    // Lays cards first..last of the deal order onto the pile, turned to the
    // side, the last one on top.
    void DealCards(int first, int last, int pile, int side);
    void DealCard(int k, int pile, int side) { DealCards(k, k, pile, side); }

    // Makes the pile's top `count` cards the selection.
    void Select(int pile, int count);
    // A click beside every pile while cards are selected.
    void CancelSelection();
    // The move of the source's top `count` cards to the destination,
    // replacing any selection on another pile.
    void NameMove(int source, int count, int dest);

    // Turns the pile's top card face up when it lies face down.
    void TurnUpTopCard(int pile);
    // Turns the top cards that lie on `side` over as one packet: each goes to
    // the other side, and their order is reversed.
    // Returns how many cards it turned.
    int TurnOverTopCards(int pile, int side);

    // A draw and a redeal fly the cards as they lie, on the side they had
    // when they left; the automatic step turns them over in place.
    // The flight of the stock's top `count` cards onto the waste, a move of
    // weight 1.
    void DrawFromStock(int stock, int count, int waste) { NameMove(stock, count, waste); }
    // The flight of the whole waste, in its order, onto the empty stock.
    void RedealWaste(int waste, int stock);
};

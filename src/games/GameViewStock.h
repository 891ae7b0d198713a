#pragma once

#include "cards/GameCard.h"
#include "cards/GameCardQueue.h"
#include "cards/GameCardStack.h"

// What the games that deal from a stock share: a click on the stock flies
// its top cards onto the waste, a click on the empty stock flies the whole
// waste back onto it, and the cards land on the side they had when they
// left. The automatic moves then turn them over in place: a drawn packet or
// a redealt stock is turned over as one, and a pile's top card turned up.
// Written over the game's own base, so a game with homes keeps them.
template <class Base> class GameViewStock : public Base {
protected:
    using Base::Base;

    static constexpr int FaceDown = 0;
    static constexpr int FaceUp = 1;
    static constexpr int RedealWeight = 0;

    // Names the flight of the stock's top `count` cards onto the waste, a
    // move of weight 1.
    void DrawFromStock(int stock, int count, int waste)
    {
        this->ItsSelectStackIndex = stock;
        this->ItsCardStack[stock]->SetSelection(count);
        this->ItsDestStackIndex = waste;
    }

    // Names the flight of the whole waste, in its order, onto the empty
    // stock; turning the cards back is no move.
    void RedealWaste(int waste, int stock)
    {
        GameCardStack& pile = *this->ItsCardStack[waste];
        this->ItsSelectStackIndex = waste;
        pile.SetSelection(pile.RefCardCount());
        this->ItsDestStackIndex = stock;
        this->ItsMoveStackCount = RedealWeight;
    }

    // Turns the top cards that lie on `side` over as one packet: each goes to
    // the other side, and their order is reversed. Returns how many.
    static int TurnOverTopCards(GameCardStack& pile, int side)
    {
        GameCardQueue queue;
        int turned = 0;
        for (int n = pile.RefCardCount(); n > 0; --n) {
            GameCard* top = pile.GetCard(-1);
            if (top->RefSide() != side) {
                break;
            }
            top->SetSide(side == FaceUp ? FaceDown : FaceUp);
            queue.QueueIn(pile.PopCard());
            ++turned;
        }
        while (queue.IsOutAvail()) {
            pile.PushCard(queue.QueueOut());
        }
        queue.QueueReset();
        return turned;
    }

    // Turns the pile's top card face up when it lies face down.
    static void TurnUpTopCard(GameCardStack& pile)
    {
        if (pile.RefCardCount() > 0 && pile.GetCard(-1)->RefSide() == FaceDown) {
            pile.GetCard(-1)->SetSide(FaceUp);
        }
    }
};

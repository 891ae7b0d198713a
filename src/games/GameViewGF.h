#pragma once

#include "games/GameViewPiles.h"

// Golf: every card is to end on the goal, which starts with one card. Seven
// columns of five face-up cards and a face-down stock of 16 feed it: a
// column's top card goes there when its number is one above or below the
// goal's top card (no wrap, nothing on a King); the stock's top card always
// goes. The deal is won when the stock and every column are empty.
class GameViewGF : public GameViewPiles {
    friend class GameView;

public:
    static constexpr int Goal = 0;
    static constexpr int Stock = 1;
    static constexpr int Column0 = 2; // columns 2..8, left to right
    static constexpr int LastPile = 8;
    static constexpr int PileCount = 9;

    // A column's card may go onto the goal's top card.
    static bool GoalAccepts(const GameCard& goalTop, const GameCard& card);

protected:
    explicit GameViewGF(platform::Graphics* graphics);

    void ViewCreate() override;
    bool ViewSetup(int step) override;
    bool ViewTest() override;
    void ViewClick(int pile, int depth) override;
    // Sends the clicked pile's top card to the goal in one click.
    void ViewCtrlClick(int pile, int depth) override;
    // Nothing moves by itself.
    bool ViewAuto() override { return true; }

private:
    // Names the move of the source's top card to the goal when the rules
    // allow it (the stock's card turning face up as it goes); beeps otherwise.
    void SendToGoal(int source);
};

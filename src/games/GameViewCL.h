#pragma once

#include "games/GameViewPiles.h"

// Calculation: the whole deck lies on a stock whose top card shows. It goes
// onto one of four foundations, each built by its own step of card numbers
// whatever the suit, or onto one of four waste piles, from whose top a card
// can only go on to a foundation. All 52 cards on the foundations win; there
// is no redeal.
class GameViewCL : public GameViewPiles {
    friend class GameView;

public:
    static constexpr int Foundation0 = 0; // foundation v starts with number v, steps by v + 1
    static constexpr int Waste0 = 4; // waste pile 4 + v stands under foundation v
    static constexpr int Stock = 8;
    static constexpr int LastPile = 8;
    static constexpr int PileCount = 9;

    // Foundation v takes the card next: number v on an empty foundation,
    // else the number v + 1 above its top card, counted round past the King,
    // until it holds 13 cards.
    static bool FoundationAccepts(int v, const GameCardStack& foundation, const GameCard& card);

protected:
    explicit GameViewCL(platform::Graphics* graphics);

    void ViewCreate() override;
    bool ViewSetup(int step) override;
    bool ViewTest() override;
    void ViewClick(int pile, int depth) override;
    // The stock shortcut: the stock's top card straight to the clicked
    // foundation or waste pile.
    void ViewCtrlClick(int pile, int depth) override;
    // Turns the stock's new top card face up; never moves a card.
    bool ViewAuto() override;

private:
    static bool IsFoundation(int pile) { return pile >= Foundation0 && pile < Waste0; }
    static bool IsWaste(int pile) { return pile >= Waste0 && pile < Stock; }
    bool FoundationTakesTopOf(int foundation, int source) const;
    void ClickWithSelection(int pile);
};

#pragma once

#include "engine/GameView.h"

class GameCard;

// What FreeCell, Eight Off and Yukon share: four homes, one per mark, built
// up from the Ace, and every other pile dealt face up or turned on the field.
// A plain click first selects cards on any pile but a home; a contextual
// click sends a top card home onto the card one lower; the deal is won once
// the homes hold every card. The game supplies its piles, deal, destinations,
// automatic moves and how many cards a click picks up.
class GameViewHomes : public GameView {
    friend class GameView;

public:
    static constexpr int Home0 = 0; // homes 0..3, home i takes mark i

protected:
    // Piles after the homes run up to lastPile.
    GameViewHomes(platform::Graphics* graphics, int lastPile);

    bool ViewTest() override;
    void ViewCtrlClick(int pile, int depth) override;
    void ViewStep(int x, int y) override { }

    // The number of top cards a click at this depth picks up.
    virtual int SelectTest(const GameCardStack& pile, int depth) const = 0;

    // The four homes in a row from x = left, each with its mark's outline.
    void MakeHomes(int left);
    // A click without a selection: picks up cards, refuses a home, ignores a
    // miss or an empty pile.
    void SelectOrRefuse(int pile, int depth);
    // A click beside every pile while cards are selected.
    void CancelSelection();
    // A click on the selected pile again: picks up as many cards as the depth
    // gives; true when that is what was already selected.
    bool Reselect(int depth);
    // Names the move home of the first top card after the homes, in pile
    // order, that its home takes; with lowestHomeOnly only a card one above
    // the lowest home, so that no card still needed to build on leaves.
    void NameAutomaticMove(bool lowestHomeOnly);

    bool IsHome(int pile) const { return pile >= Home0 && pile < FirstAfterHomes; }
    GameCardStack& Pile(int index) const { return *ItsCardStack[index]; }

    static constexpr int FirstAfterHomes = 4;
    static constexpr int PileStep = 63; // from one pile of a row to the next
    const int ItsLastPile;
};

#pragma once

#include "games/GameViewPiles.h"

// What FreeCell, Eight Off, Yukon and Klondike share: four homes, one per mark, built
// up from the Ace, and every other pile dealt face up or turned on the field.
// A plain click first selects cards on any pile but a home; a contextual
// click sends a top card home onto the card one lower; the deal is won once
// the homes hold every card. The game supplies its piles, deal, destinations,
// automatic moves, which card may lie on which, and how many cards a click
// picks up.
class GameViewHomes : public GameViewPiles {
    friend class GameView;

public:
    static constexpr int Home0 = 0; // homes 0..3, home i takes mark i

protected:
    // Piles after the homes run up to lastPile.
    GameViewHomes(platform::Graphics* graphics, int lastPile);

    bool ViewTest() override;
    void ViewCtrlClick(int pile, int depth) override;
    void ViewStep(int x, int y) override { }

    // The upper card may lie on the lower one in a column.
    virtual bool CardTest(const GameCard& lower, const GameCard& upper) const = 0;
    // The number of top cards a click at this depth picks up.
    virtual int SelectTest(const GameCardStack& pile, int depth) const = 0;

    // The four homes in a row from x = left, each with its mark's outline.
    void MakeHomes(int left);
    // A click without a selection: picks up cards, refuses a home, ignores a
    // miss or an empty pile.
    void SelectOrRefuse(int pile, int depth);
    // A click on the selected pile again: picks up as many cards as the depth
    // gives; true when that is what was already selected.
    bool Reselect(int depth);
    // Names the move home of the first top card after the homes, in pile
    // order, that its home takes; with lowestHomeOnly only a card one above
    // the lowest home, so that no card still needed to build on leaves.
    void NameAutomaticMove(bool lowestHomeOnly);

    // The selection is a single card of the home's mark that the home takes
    // next.
    bool HomeTakesSelection(int home) const;
    // The selected group may go onto the column: its bottom card on a top
    // card that CardTest links it to, or a King heading it onto an empty
    // column.
    bool ColumnTakesGroupUnderKing(int column) const;

    bool IsHome(int pile) const { return pile >= Home0 && pile < FirstAfterHomes; }

    static constexpr int FirstAfterHomes = 4;
    const int ItsLastPile;
};

#pragma once

#include "games/GameViewPiles.h"

// Pyramid: 28 cards face up in seven overlapping rows, the rest on the
// stock, whose top card lies face up and is drawn onto the waste one at a
// time. Two free cards whose numbers make 13 are laid on one another and go
// to the goal together; a free King goes there by itself. The waste may be
// turned back onto the stock twice, and the option value keeps how often is
// left, so that undo gives a redeal back.
class GameViewPY : public GameViewPiles {
    friend class GameView;

public:
    static constexpr int Cell0 = 0; // cells 0..27, row by row from the apex, left to right
    static constexpr int CellCount = 28;
    static constexpr int RowCount = 7;
    static constexpr int Waste = 28;
    static constexpr int Stock = 29;
    static constexpr int Goal = 30;
    static constexpr int LastPile = 30;
    static constexpr int PileCount = 31;
    static constexpr int RedealCount = 2;
    static constexpr int PairWeight = 0; // the first card's flight; the discard counts 1

protected:
    explicit GameViewPY(platform::Graphics* graphics);

    void ViewCreate() override;
    bool ViewSetup(int step) override;
    // Every card on the goal.
    bool ViewTest() override;
    void ViewClick(int pile, int depth) override;
    bool ViewAuto() override;
    // A contextual click, a double click and the mouse do nothing in Pyramid.

    // The row, 1 at the apex to 7 at the base, of a cell; -1 after an alert
    // for any other pile.
    virtual int StackToLevel(int i) const;
    // The pile's top card is free: no card of the next row lies on it. The
    // base row, the waste, the stock and the goal are always free.
    virtual bool StackAvailTest(int i) const;

    // The pile onto which the first card of a pair has just been sent, -1
    // for none; the next automatic step discards both cards.
    int ItsPairIndex = -1;

private:
    void ClickWithoutSelection(int pile);
    void ClickWithSelection(int pile);
    // The first pile from the apex to the stock whose top card is a free King,
    // or -1.
    int FreeKingPile() const;
};

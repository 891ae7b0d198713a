#pragma once

#include "engine/GameView.h"

class GameCard;

// The click rules shared by FreeCell and Eight Off: four homes, a row of
// cells of one card each and a row of columns, read over the game's own pile
// ranges. The game supplies its layout, deal, automatic moves, double click
// and the card test that says which card may lie on which.
class GameViewCells : public GameView {
    friend class GameView;

protected:
    static constexpr int Home0 = 0;
    static constexpr int FirstCell = 4;

    // Cells run from FirstCell up to the pile before firstColumn; the columns
    // from firstColumn to lastPile.
    GameViewCells(platform::Graphics* graphics, int firstColumn, int lastPile);

    bool ViewTest() override;
    void ViewClick(int pile, int depth) override;
    void ViewCtrlClick(int pile, int depth) override;
    void ViewStep(int x, int y) override { }

    // The upper card may lie on the lower one in a column.
    virtual bool CardTest(const GameCard& lower, const GameCard& upper) const = 0;
    // The size of the group a click at this depth picks up: the run from the
    // top card down that CardTest links, at least 1 and at most the depth.
    int SelectTest(const GameCardStack& pile, int depth) const;

    bool IsHome(int pile) const { return pile >= Home0 && pile < FirstCell; }
    bool IsCell(int pile) const { return pile >= FirstCell && pile < ItsFirstColumn; }
    bool IsColumn(int pile) const { return pile >= ItsFirstColumn && pile <= ItsLastPile; }
    GameCardStack& Pile(int index) const { return *ItsCardStack[index]; }

    // Names the move of a single card from pile to its home when the home
    // takes it; false leaves everything as it was.
    bool NameHomeMove(int pile);

    const int ItsFirstColumn;
    const int ItsLastPile;

private:
    void ClickWithoutSelection(int pile, int depth);
    void ClickWithSelection(int pile, int depth);
    bool IsSingleMoveAllowed(int dest) const;
    // A group of more than one card onto a column: checks the free piles,
    // accepts with its weight or refuses.
    void GroupMove(int dest);
};

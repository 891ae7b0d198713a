#pragma once

#include "games/GameViewHomes.h"

// The click rules shared by FreeCell and Eight Off: four homes, a row of
// cells of one card each and a row of columns, read over the game's own pile
// ranges. The game supplies its layout, deal, automatic moves, double click
// and the card test that says which card may lie on which.
class GameViewCells : public GameViewHomes {
    friend class GameView;

public:
    static constexpr int Cell0 = 4;

protected:
    // Cells run from Cell0 up to the pile before firstColumn; the columns
    // from firstColumn to lastPile.
    GameViewCells(platform::Graphics* graphics, int firstColumn, int lastPile);

    void ViewClick(int pile, int depth) override;

    // The run from the top card down that CardTest links, at least 1 and at
    // most the depth.
    int SelectTest(const GameCardStack& pile, int depth) const override;

    // One deal step: a card to each of the eight columns on the first six
    // steps, the last four cards to the piles from lastRowPile on the
    // seventh; true once the deal is complete.
    bool DealInRows(int step, int lastRowPile);
    // A double click on a single selected column card: the first empty cell,
    // searched from the last cell down when fromLastCell; a beep when none.
    void SendToCell(bool fromLastCell);

    bool IsCell(int pile) const { return pile >= Cell0 && pile < ItsFirstColumn; }
    bool IsColumn(int pile) const { return pile >= ItsFirstColumn && pile <= ItsLastPile; }

    const int ItsFirstColumn;

private:
    void ClickWithSelection(int pile, int depth);
    bool IsSingleMoveAllowed(int dest) const;
    // A group of more than one card onto a column: checks the free piles,
    // accepts with its weight or refuses.
    void GroupMove(int dest);
};

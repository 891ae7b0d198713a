#pragma once

#include "games/GameViewHomes.h"

// Klondike: seven columns dealt one to seven cards face down, their top
// cards turned up; the rest is the stock, drawn onto the waste three cards
// at a time and turned back as often as the player likes. Face-up runs build
// down in alternate colours, only a King heads an empty column, and a card
// goes home by itself once its number is one above the lowest home.
class GameViewCD : public GameViewHomes {
    friend class GameView;

public:
    static constexpr int Column0 = 4; // columns 4..10, left to right
    static constexpr int LastColumn = 10;
    static constexpr int Waste = 11;
    static constexpr int Stock = 12;
    static constexpr int LastPile = 12;
    static constexpr int PileCount = 13;
    static constexpr int DrawCount = 3;

protected:
    explicit GameViewCD(platform::Graphics* graphics);

    void ViewCreate() override;
    bool ViewSetup(int step) override;
    // Every home full, and nothing left on the columns, the waste or the stock.
    bool ViewTest() override;
    void ViewClick(int pile, int depth) override;
    bool ViewAuto() override;
    void ViewCtrlClick(int pile, int depth) override;
    // Klondike has no double-click move.
    void ViewDoubleClick() override { }

    // Upper may lie on lower in a column: one below it in the other colour,
    // both face up.
    bool CardTest(const GameCard& lower, const GameCard& upper) const override;
    // The run from the top card down to the depth clicked that CardTest
    // links; a face-down card ends it.
    int SelectTest(const GameCardStack& pile, int depth) const override;

private:
    bool IsColumn(int pile) const { return pile >= Column0 && pile <= LastColumn; }
    void ClickStock(int depth);
    bool IsMoveAllowed(int dest) const;
};

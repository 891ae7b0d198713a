#pragma once

#include "games/GameViewCells.h"

// FreeCell: every card is dealt face up to eight columns, built down in
// alternate colours; four free cells hold one card each. Groups move within
// the columns as far as the empty cells and columns allow, and a card goes
// home by itself once its number is one above the lowest home.
class GameViewFC : public GameViewCells {
    friend class GameView;

public:
    // Homes 0..3; free cells 4..7, right to left on the field.
    static constexpr int Column0 = 8; // columns 8..15, left to right
    static constexpr int LastPile = 15;
    static constexpr int PileCount = 16;

protected:
    explicit GameViewFC(platform::Graphics* graphics);

    void ViewCreate() override;
    bool ViewSetup(int step) override;
    void ViewDoubleClick() override;
    bool ViewAuto() override;
    bool CardTest(const GameCard& lower, const GameCard& upper) const override;
};

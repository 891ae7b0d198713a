#pragma once

#include "games/GameViewCells.h"

// Eight Off: six cards face up to each of eight columns, built down by one in
// the same mark, and four more to the middle of eight reserve cells. Groups
// move as far as the empty cells and columns allow; every card its home takes
// goes there by itself.
class GameViewEO : public GameViewCells {
    friend class GameView;

public:
    // Homes 0..3; reserve cells 4..11, left to right.
    static constexpr int Column0 = 12; // columns 12..19, left to right
    static constexpr int LastPile = 19;
    static constexpr int PileCount = 20;

protected:
    explicit GameViewEO(platform::Graphics* graphics);

    void ViewCreate() override;
    bool ViewSetup(int step) override;
    void ViewDoubleClick() override;
    bool ViewAuto() override;
    bool CardTest(const GameCard& lower, const GameCard& upper) const override;
};

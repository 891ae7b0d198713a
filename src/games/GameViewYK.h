#pragma once

#include "games/GameViewHomes.h"

// Yukon: all cards go to seven columns, most face down. Any group of face-up
// cards moves onto a card one higher in the other colour, or a group under a
// King onto an empty column. Uncovered cards turn face up by themselves, and
// a card goes home by itself once its number is one above the lowest home.
class GameViewYK : public GameViewHomes {
    friend class GameView;

public:
    static constexpr int Column0 = 4; // columns 4..10, left to right
    static constexpr int LastPile = 10;
    static constexpr int PileCount = 11;

protected:
    explicit GameViewYK(platform::Graphics* graphics);

    void ViewCreate() override;
    bool ViewSetup(int step) override;
    void ViewClick(int pile, int depth) override;
    bool ViewAuto() override;
    // Yukon has no double-click move.
    void ViewDoubleClick() override { }

    // Over may lie on under: one below it in the other colour, both face up.
    bool CardTest(const GameCard& under, const GameCard& over) const override;
    // Every face-up card from the top down to the depth clicked; they need
    // not be in sequence.
    int SelectTest(const GameCardStack& pile, int depth) const override;

private:
    bool IsMoveAllowed(int dest) const;
};

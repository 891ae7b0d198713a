#pragma once

#include "engine/GameView.h"

class GameCard;

// Yukon: all cards go to seven columns, most face down. Any group of face-up
// cards moves onto a card one higher in the other colour, or a group under a
// King onto an empty column. Uncovered cards turn face up by themselves, and
// a card goes home by itself once its number is one above the lowest home.
class GameViewYK : public GameView {
    friend class GameView;

public:
    static constexpr int Home0 = 0; // homes 0..3, home i takes mark i
    static constexpr int Column0 = 4; // columns 4..10, left to right
    static constexpr int LastPile = 10;
    static constexpr int PileCount = 11;

    explicit GameViewYK(platform::Graphics* graphics);

protected:
    void ViewStep(int x, int y) override { }
    void ViewCreate() override;
    bool ViewSetup(int step) override;
    bool ViewTest() override;
    void ViewClick(int pile, int depth) override;
    bool ViewAuto() override;
    // Yukon has no double-click move.
    void ViewDoubleClick() override { }
    void ViewCtrlClick(int pile, int depth) override;

    // Over may lie on under: one below it in the other colour, both face up.
    bool CardTest(const GameCard& under, const GameCard& over) const;
    // Every face-up card from the top down to the depth clicked; they need
    // not be in sequence.
    int SelectTest(const GameCardStack& pile, int depth) const;

private:
    bool IsHome(int pile) const { return pile >= Home0 && pile < Column0; }
    GameCardStack& Pile(int index) const { return *ItsCardStack[index]; }
    bool IsMoveAllowed(int dest) const;
    // The column's top card may go home by a contextual click.
    bool IsSendableHome(int column) const;
    void TurnUncoveredCards();
};

#pragma once

#include "cards/GameCardGroup.h"

// The cards of one move in the air between two piles. Only the position
// moves; the cards keep their places relative to it.
class GameCardFloat : public GameCardGroup {
public:
    static constexpr int SpeedNone = 0;
    static constexpr int SpeedSlow = 1;
    static constexpr int SpeedFast = 2;
    static constexpr int SpeedCount = 3;

    GameCardFloat();

    // True when the float stands at its destination.
    bool GameMove();
    void StartMove(int x, int y);
    // 0 none, 1 slow, 2 fast; any other value acts as 0. Governs the next StartMove.
    void SetSpeedIndex(int index) { ItsSpeedIndex = index; }

protected:
    int ItsStartX = 0;
    int ItsStartY = 0;
    int ItsDestX = 0;
    int ItsDestY = 0;
    double ItsSpeedX = 0.0;
    double ItsSpeedY = 0.0;
    double ItsFloatPosX = 0.0;
    double ItsFloatPosY = 0.0;
    int ItsSpeedIndex = SpeedSlow;
};

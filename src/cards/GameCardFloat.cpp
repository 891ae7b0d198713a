#include "cards/GameCardFloat.h"

#include <cmath>

namespace {

// Steps of a flight: before rounding, ten times the distance takes three
// times the steps; 64 pixels take `stepsAt64`.
int StepCount(double distance, int stepsAt64)
{
    double exponent = std::log(distance / 64.0) / std::log(10.0);
    return static_cast<int>(std::lround(stepsAt64 * std::pow(3.0, exponent)));
}

} // namespace

GameCardFloat::GameCardFloat()
    : GameCardGroup()
{
    ItsFloatPosX = ItsPosX;
    ItsFloatPosY = ItsPosY;
}

void GameCardFloat::StartMove(int x, int y)
{
    ItsStartX = ItsPosX;
    ItsStartY = ItsPosY;
    ItsDestX = x;
    ItsDestY = y;
    const int dx = x - ItsStartX;
    const int dy = y - ItsStartY;
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    ItsFloatPosX = ItsStartX;
    ItsFloatPosY = ItsStartY;
    if (d == 0.0) {
        // Nothing to cover: the first step lands.
        ItsSpeedX = 0.0;
        ItsSpeedY = 0.0;
        return;
    }
    int n = 1;
    if (ItsSpeedIndex == SpeedSlow) {
        n = StepCount(d, 4);
    } else if (ItsSpeedIndex == SpeedFast) {
        n = StepCount(d, 2);
    }
    // A count below one (a short fast flight) is a single step that lands.
    if (n < 1) {
        n = 1;
    }
    const double s = d / n;
    ItsSpeedX = s * dx / d;
    ItsSpeedY = s * dy / d;
}

bool GameCardFloat::GameMove()
{
    bool arrived = true;
    // An axis snaps once the rest of the way is within 1.1 steps, so rounding
    // never leaves a gap or an overshoot.
    if (std::fabs(ItsDestX - ItsFloatPosX) > 1.1 * std::fabs(ItsSpeedX)) {
        ItsFloatPosX += ItsSpeedX;
        arrived = false;
    } else {
        ItsFloatPosX = ItsDestX;
    }
    if (std::fabs(ItsDestY - ItsFloatPosY) > 1.1 * std::fabs(ItsSpeedY)) {
        ItsFloatPosY += ItsSpeedY;
        arrived = false;
    } else {
        ItsFloatPosY = ItsDestY;
    }
    ItsPosX = static_cast<int>(std::lround(ItsFloatPosX));
    ItsPosY = static_cast<int>(std::lround(ItsFloatPosY));
    return arrived;
}
